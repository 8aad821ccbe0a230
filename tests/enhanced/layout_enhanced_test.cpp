// The enhanced edition's own screens for the layout test (tests/screens/layout_test.cpp): the
// person screen for the hero and for a mate of his force.
#include <gtest/gtest.h>

#include "screens/person_information_view.h"
#include "support/layout_check.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7::test {
namespace layout_enhanced_test {
namespace {

constexpr std::uint32_t kLayer = 400;
constexpr int kMate = 40;

const SLayoutCases kEnhancedCases({
    {"person screen",
     [](CLayoutCheck& check) {
         GetPersonTable().GetPersonRecord(kMate)->SetForce(HeroForceIndex());
         for (const int person : {edition::kPersonCount, kMate}) {
             CPersonInformationView screen(true);
             ASSERT_EQ(screen.Create(person, kLayer), 1);
             screen.ActivateView();
             check.ExpectScreen(screen);
             screen.Detach();
         }
     }},
});

}  // namespace
}  // namespace layout_enhanced_test
}  // namespace nv7::test
