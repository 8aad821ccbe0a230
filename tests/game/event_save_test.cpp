// The story's state in saves: written after the world, read back byte for byte, refused when it
// cannot belong to the event file.
#include "game/event_fixture.h"
#include "world/object_ref.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"

namespace nv7::test {
namespace {

// Both records name the same script but stop repeating in different ways, once and rising, so a
// second walk tests both kinds of kept record state. The flag and the counter give the save
// something to carry; 300 does not fit in one byte.
constexpr std::string_view kStory = R"(
revision 7
trigger opening in-town town=11 once true=opening
trigger other in-town town=11 rising true=opening
id opening file:opening
script opening file
  say speaker=255 kind=2 place=0 "opening"
  apply inline flag flag=4 on=1
  apply inline counter counter=2 mode=1 value=300
end-script
)";

class EventSaveTest : public EventTest {
protected:
    // The file has to be written before the revisions are cached, and the context takes its number
    // from that cache.
    void SetUp() override {
        Start(kStory);
        context_.revisions[0] = GetEventFileRevision(0);
        CacheEventFileRevisions();
        context_.revisions[0] = GetEventFileRevision(0);
    }
    // The revision comes from the engine's loaded file, not from the cache, so a save keeps 7 even
    // after another file has been cached.
    SSaveSummary Summary() const {
        SSaveSummary s;
        s.hero = 0;
        s.eventRevision = event_.GetLoadedRevision();
        return s;
    }
    // Loads as the game does, over the running world. The keeper is made before the body is read,
    // because a fault may show only after part of the state has been replaced; on failure it puts
    // the old state back.
    bool Load(const std::vector<std::uint8_t>& bytes) {
        CSaveDataFile file;
        if (!file.OpenReadBytes(bytes)) return false;
        WorldKeeper kept;
        const bool ok = LoadWorldBody(file, false) && file.CheckIntegrity();
        if (!ok) kept.Restore();
        return ok;
    }
};

TEST_F(EventSaveTest, ASaveAfterTheOpeningLoadsBackAndTheOpeningStaysDone) {
    EXPECT_EQ(GetEventFileRevision(0), 7u);
    Walk(SEventOccasion::InTown(11));
    ASSERT_TRUE(Flag(4));
    const std::vector<std::uint8_t> saved = SaveWorldToBytes(Summary(), false);

    // A new game drops flag 4 first, so its return can only come from the saved bytes.
    NewGame(0);
    EXPECT_FALSE(Flag(4));
    ASSERT_TRUE(Load(saved));
    EXPECT_TRUE(Flag(4));
    EXPECT_EQ(event_.GetCounter(2), 300);
    EXPECT_EQ(SaveWorldToBytes(Summary(), false), saved);

    Clear();
    Walk(SEventOccasion::InTown(11));
    // The once record is disabled; the rising one is latched.
    EXPECT_TRUE(Texts(PresenterCall::Kind::Caption).empty());
}

TEST_F(EventSaveTest, TheStateFollowsTheWorldInOneFlagWordPerThirtyTwoFlags) {
    // With no event engine bound the save holds the world alone; the difference to the second save
    // is the story's part.
    ScopedWorldServices worldOnly({&presenter_, &upCalls_, &context_, nullptr});
    const std::size_t world = SaveWorldToBytes(Summary(), false).size();
    ScopedWorldServices withEvents({&presenter_, &upCalls_, &context_, &event_});
    const std::size_t both = SaveWorldToBytes(Summary(), false).size();
    // Four bytes a flag word, two a counter and four a record: the two records of kStory take 8
    // bytes, the flags 4 in the base edition and 32 in the other.
    EXPECT_EQ(both - world, 4u * SEventFlags::kWords + 2u * CEventData::kCounters +
                                4u * static_cast<std::size_t>(event_.RecordCount()));
    EXPECT_EQ(SEventFlags::kWords, edition::kIsBase ? 1 : 8);
}

TEST_F(EventSaveTest, ScriptIdsOutsideTheIndexMarkTheSaveDamaged) {
    Walk(SEventOccasion::InTown(11));
    const std::uint32_t good = event_.GetStateWord(1);
    // A state word holds one script id from bit 16 up and another in its low 14 bits. The index
    // has a single entry, so 40 and 41 both lie past it; each pass spoils one field.
    for (const std::uint32_t bad : {good | (40u << 16), (good & ~0x3fffu) | 41u}) {
        event_.SetStateWord(1, bad);
        const std::vector<std::uint8_t> saved = SaveWorldToBytes(Summary(), false);
        event_.SetStateWord(1, good);
        // Set after the bytes were taken, so in the first pass the save lacks flag 9 and only a
        // restore can keep it on.
        event_.GetFlagSet().Set(9, true);
        EXPECT_FALSE(Load(saved));
        // The refused load put the running state back.
        EXPECT_TRUE(Flag(9));
        EXPECT_EQ(event_.GetStateWord(1), good);
    }
    // The game-over id is no index entry but is kept.
    event_.SetStateWord(1, good | (static_cast<std::uint32_t>(kGameOverScript) << 16));
    EXPECT_TRUE(Load(SaveWorldToBytes(Summary(), false)));
}

TEST_F(EventSaveTest, ASaveOfAnotherRevisionIsRefusedWithItsMessage) {
    ASSERT_TRUE(SaveGameToSlot(1, Summary(), false).saved);
    // Replaces the file without a new game: the slot holds revision 7 while the cache and the
    // context move on to 8.
    Write("revision 8\n");
    CacheEventFileRevisions();
    context_.revisions[0] = GetEventFileRevision(0);
    presenter_.calls.clear();
    EXPECT_EQ(LoadGameFromSlot(1).outcome, LoadOutcome::Refused);
    EXPECT_EQ(Texts(PresenterCall::Kind::Message).back(), std::string(kDamagedSaveText));
}

TEST_F(EventSaveTest, TheEventRecordIsReachedByItsReference) {
    CObject* record = ResolveObjectRef(MakeObjectRef(static_cast<int>(ClassCode::EventEngine), 0));
    ASSERT_EQ(record, &event_);
    EXPECT_EQ(record->GetName(), "事件");
    EXPECT_TRUE(record->IsInUse());
}

}  // namespace
}  // namespace nv7::test
