#pragma once
// Tests that draw text need the program's typeface; without it they are skipped, saying so.

#include <gtest/gtest.h>

#include "platform/text_face.h"

#define SKIP_WITHOUT_TYPEFACE()                                                     \
    if (!nv7::platform::TextFaceAvailable())                                        \
    GTEST_SKIP() << "the typeface " << nv7::platform::kTextFaceName << " ("         \
                 << nv7::platform::kTextFacePackage << ") is not installed"
