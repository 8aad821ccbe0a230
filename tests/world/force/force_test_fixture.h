#pragma once
// A fresh world with towns (world/town_test_fixture.h) for the forces and the schemes: forces
// put into use at home towns, leaders and agents of chosen skill, the next random draw fixed,
// and what the presenter was asked to show.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/random.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/town/town_test_fixture.h"

namespace nv7::test {

class ForceTest : public TownTest {
protected:
    static CForce& Force(int n) { return GetForceTable().GetForce(n); }

    // The force in use at its home town.
    static CForce& InUse(int force, int home) {
        CForce& record = Force(force);
        record.SetHomeTown(home);
        return record;
    }

    // A person of the force whose every attribute is `attribute`, at level 0 (skills of 133 at
    // attribute 100) or, `seasoned`, at level 181 with room for more second experience (skills
    // of 374 at attribute 100).
    static CPerson& Member(int person, int force, int attribute, bool seasoned = true) {
        CPerson& p = GetPersonTable().GetPerson(person);
        EXPECT_TRUE(p.SetForce(force));
        p.SetCondition(0);
        p.SetMood(3);
        p.GainExperience(-kExperienceCap, -kExperienceCap, false);
        if (seasoned) {
            p.AddFirstExperienceSilent(kExperienceCap);
            p.AddSecondExperienceSilent(200000);
        }
        for (int i = 0; i < 6; ++i)
            p.SetAttribute(i, attribute);
        return p;
    }

    static CPerson& Leader(int force, int person, int attribute, bool seasoned = true) {
        CPerson& p = Member(person, force, attribute, seasoned);
        Force(force).SetLeader(person);
        return p;
    }

    // The generator's next raw draw (0 to 32767) will be `raw`: Random(n) then answers raw % n.
    static void NextDraw(int raw) {
        // The inverse of the multiplier modulo 2^32, by Newton's iteration.
        std::uint32_t inverse = 214013u;
        for (int i = 0; i < 5; ++i)
            inverse *= 2u - 214013u * inverse;
        const std::uint32_t next = static_cast<std::uint32_t>(raw) << 16;
        SetRandomState((next - 2531011u) * inverse);
    }

    // A generator state whose next draws Random(n) give the wanted values (-1: any value).
    static void SeedDraws(std::initializer_list<std::pair<int, int>> draws) {
        for (std::uint32_t state = 1; state < 100000000u; ++state) {
            SetRandomState(state);
            bool fits = true;
            for (const auto& [n, wanted] : draws) {
                const int value = Random(n);
                if (wanted >= 0 && value != wanted) {
                    fits = false;
                    break;
                }
            }
            if (fits) {
                SetRandomState(state);
                return;
            }
        }
        ADD_FAILURE() << "no generator state gives these draws";
    }

    std::vector<int> Ids(PresenterCall::Kind kind) const {
        std::vector<int> ids;
        for (const PresenterCall& call : presenter_.CallsOf(kind))
            ids.push_back(call.id);
        return ids;
    }
    std::vector<int> Effects() const { return Ids(PresenterCall::Kind::Effect); }
    std::vector<int> Talks() const { return Ids(PresenterCall::Kind::Talk); }
    std::vector<int> Questions() const { return Ids(PresenterCall::Kind::AskYesNoId); }
};

}  // namespace nv7::test
