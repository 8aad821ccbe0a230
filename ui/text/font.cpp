/*
 * Holds an opened typeface together with its character cell, and makes the one shared program font
 * at start-up, telling the user in a message box when the typeface cannot be opened.
 */
#include "ui/text/font.h"

#include <string>

#include "edition/edition.h"
#include "platform/message_box.h"
#include "platform/text_face.h"

namespace nv7 {

CFont::~CFont() {
    Delete();
}

int CFont::Create(SSize size) {
    Delete();
    size_ = size;
    face_ = platform::OpenTextFace(size.cx, size.cy);
    return face_ ? 1 : 0;
}

int CFont::Delete() {
    if (!face_) return 0;
    // Ends this object's share of the face; a pointer taken earlier from GetFace must not be used
    // afterwards.
    face_.reset();
    return 1;
}

CFont& ProgramFont() {
    static CFont font(kProgramFontCell);
    return font;
}

bool CreateProgramFont() {
    if (ProgramFont().Create(kProgramFontCell)) return true;
    const std::string text = "找不到字型「" + std::string(platform::kTextFaceName) +
                             "」。\n請安裝 " + std::string(platform::kTextFacePackage) + " 套件。";
    platform::ShowMessageBox(text, edition::kWindowTitle, platform::MessageBoxButtons::Ok,
                             platform::MessageBoxIcon::Exclamation);
    return false;
}

}  // namespace nv7
