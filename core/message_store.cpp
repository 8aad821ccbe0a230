#include "core/message_store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>

#include "core/lw2.h"
#include "core/message_blocks.h"
#include "core/unreadable_entry.h"
#include "edition/edition.h"

namespace nv7 {

namespace message_offsets {
#include "message_offsets.inc"
}  // namespace message_offsets

namespace {

constexpr const char* kMessageFile = "mesfile.nv7";
// Must lie outside the block indexes of both editions, which end at 36 and 22, so an empty slot
// never matches a request.
constexpr std::uint8_t kNoBlock = 38;

// OffsetOf indexes these tables unchecked, so each needs exactly one offset per message.
static_assert(std::size(message_offsets::enhanced::kMessageOffsets) ==
              edition::enhanced::kMessageCount);
static_assert(std::size(message_offsets::base::kMessageOffsets) == edition::base::kMessageCount);

const auto& Blocks() {
    if constexpr (edition::kIsBase) {
        return edition::base::kMessageBlocks;
    } else {
        return edition::enhanced::kMessageBlocks;
    }
}

std::uint32_t OffsetOf(int id) {
    if constexpr (edition::kIsBase) {
        return message_offsets::base::kMessageOffsets[id];
    } else {
        return message_offsets::enhanced::kMessageOffsets[id];
    }
}

void AlertToStderr(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

struct MessageStore {
    std::array<std::array<std::uint8_t, kMessageBlockCapacity>, 2> slots{};
    std::array<std::uint8_t, 2> slotBlock{kNoBlock, kNoBlock};
    std::array<std::uint32_t, 2> slotSize{};  // bytes the read put into the slot
    std::uint8_t loadedLast = kNoBlock;
    std::uint8_t loadedBefore = kNoBlock;
    std::array<char, kMessageBlockCapacity + 1> result{};
    MessageStoreAlert alert = AlertToStderr;
};

MessageStore& Store() {
    static MessageStore store;
    return store;
}

// The last block whose first message is not above id.
int BlockOf(int id) {
    const auto& blocks = Blocks();
    const int count = edition::kMessageBlockCount;
    for (int b = 1; b < count; ++b) {
        if (static_cast<int>(blocks[b].firstMessage) > id) return b - 1;
    }
    return count - 1;
}

const char* Empty(MessageStore& store) {
    store.result[0] = '\0';
    return store.result.data();
}

// The text must leave room for the terminator; its length is not checked here.
const char* Fixed(MessageStore& store, std::string_view text) {
    std::memcpy(store.result.data(), text.data(), text.size());
    store.result[text.size()] = '\0';
    return store.result.data();
}

}  // namespace

void SetMessageStoreAlert(MessageStoreAlert alert) {
    Store().alert = alert != nullptr ? alert : AlertToStderr;
}

// Clearing the block numbers is enough to force fresh loads; the old bytes stay but can no longer
// be matched. The alert handler is kept.
void ResetMessageStore() {
    MessageStore& store = Store();
    store.slotBlock = {kNoBlock, kNoBlock};
    store.slotSize = {};
    store.loadedLast = kNoBlock;
    store.loadedBefore = kNoBlock;
}

const char* GetMessageText(int id) {
    MessageStore& store = Store();
    if (id < 0 || id >= edition::kMessageCount) return Empty(store);
    const int block = BlockOf(id);

    int slot = store.slotBlock[0] == block ? 0 : store.slotBlock[1] == block ? 1 : -1;
    // Loading blocks 5, 7 and 9 after a reset uses slots 1, 0 and 1, so 7 is still held when 9
    // replaces 5.
    if (slot < 0) {
        // Loads alternate: the slot that does not hold the block loaded last is replaced.
        slot = store.slotBlock[0] == store.loadedLast ? 1 : 0;
        LW2 pack;
        if (!pack.Open(kMessageFile)) {
            ReportUnreadableEntry(kMessageFile, block);
            return Empty(store);
        }
        const std::uint32_t size = pack.GetEntrySize(block);
        // Checked before the slot is touched: first(size) below needs the size to fit, and the
        // slot's old block stays usable.
        if (size > kMessageBlockCapacity) {
            store.alert(edition::kMessageTooLongText.data(), "ERROR");
            return Fixed(store, edition::kMessageTooLongStandIn);
        }
        // A block that cannot be read leaves its slot empty, so the next call tries again.
        store.slotBlock[slot] = kNoBlock;
        if (size == 0 || pack.ReadEntry(block, std::span(store.slots[slot]).first(size)) != size) {
            ReportUnreadableEntry(kMessageFile, block);
            return Empty(store);
        }
        store.slotBlock[slot] = static_cast<std::uint8_t>(block);
        store.slotSize[slot] = size;
        store.loadedBefore = store.loadedLast;
        store.loadedLast = static_cast<std::uint8_t>(block);
    }

    // A message runs to the next one's start, the last of a block to the block's end; never
    // past what the file gave.
    const std::uint32_t start = OffsetOf(id);
    // The id + 1 test comes first because the offset table has no entry past the last message.
    // Offsets restart in each block, so enhanced message 139 ends at its block's size, 4088, not
    // at the offset of message 140.
    const bool lastInBlock = id + 1 >= edition::kMessageCount || BlockOf(id + 1) != block;
    std::uint32_t end =
        lastInBlock ? static_cast<std::uint32_t>(Blocks()[block].size) : OffsetOf(id + 1);
    end = std::min(end, store.slotSize[slot]);
    // Also keeps the unsigned subtraction below from wrapping.
    if (start >= end) return Empty(store);
    const std::uint32_t length = end - start;
    std::memcpy(store.result.data(), store.slots[slot].data() + start, length);
    store.result[length] = '\0';
    return store.result.data();
}

}  // namespace nv7
