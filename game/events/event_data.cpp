#include "game/events/event_data.h"

#include <cstdio>
#include <set>

#include "core/file.h"
#include "core/lw2.h"
#include "core/unreadable_entry.h"
#include "edition/edition.h"
#include "world/presenter.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// No event file comes near this; a larger one is damaged.
constexpr std::int64_t kMaxEventFileSize = 16 << 20;
constexpr std::string_view kWrongMarkText = "不是Marevia  Ostrel的事件檔案。";

void AlertToStderr(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

struct FileAlerts {
    EventFileAlert alert = AlertToStderr;
    std::set<std::string> told;  // each file's fault is told once
};

FileAlerts& Alerts() {
    static FileAlerts alerts;
    return alerts;
}

void TellFault(const std::string& name, const std::string& fault) {
    FileAlerts& alerts = Alerts();
    if (!alerts.told.insert(name + ": " + fault).second) return;
    alerts.alert(name + ": " + fault + "; the game runs without its events");
}

std::array<std::uint32_t, edition::kHeroCount>& Revisions() {
    static std::array<std::uint32_t, edition::kHeroCount> revisions{};
    return revisions;
}

bool ReadWhole(const std::string& name, std::vector<std::uint8_t>& out) {
    CFile file;
    if (!file.OpenRead(name.c_str())) return false;
    const std::int64_t size = file.GetSize();
    if (size < 0 || size > kMaxEventFileSize) return false;
    out.resize(static_cast<std::size_t>(size));
    return out.empty() || file.Read(out.data(), out.size());
}

}  // namespace

std::string GetEventFileName(int hero) {
    if (hero < 0 || hero >= edition::kHeroCount) return {};
    return "ev" + std::to_string(hero) + ".nv7";
}

std::string GetScriptPackName(int hero) {
    if (hero < 0 || hero >= edition::kHeroCount) return {};
    return "sc" + std::to_string(hero) + ".nv7";
}

EventFileAlert SetEventFileAlert(EventFileAlert alert) {
    EventFileAlert previous = Alerts().alert;
    Alerts().alert = alert != nullptr ? alert : AlertToStderr;
    Alerts().told.clear();
    return previous;
}

bool ReadEventFile(const std::string& name, std::vector<std::uint8_t>& image, SEventFileMap& map) {
    image.clear();
    map = {};
    std::vector<std::uint8_t> bytes;
    if (!ReadWhole(name, bytes)) return false;
    std::string fault;
    if (!MapEventFile(bytes, kEditionEventLayout, map, fault)) {
        TellFault(name, fault);
        map = {};
        return false;
    }
    image = std::move(bytes);
    return true;
}

void CacheEventFileRevisions() {
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        std::vector<std::uint8_t> image;
        SEventFileMap map;
        Revisions()[static_cast<std::size_t>(hero)] =
            ReadEventFile(GetEventFileName(hero), image, map) ? map.revision : 0;
    }
}

std::uint32_t GetEventFileRevision(int hero) {
    if (hero < 0 || hero >= edition::kHeroCount) return 0;
    return Revisions()[static_cast<std::size_t>(hero)];
}

// ---- CEventData ----

void CEventData::Reset(int hero) {
    m_flags.Clear();
    m_counters.fill(kUnsetCounter);
    m_hero = hero;
    m_image.clear();
    m_map = {};
}

bool CEventData::Open(int hero) {
    Reset(hero);
    const std::string name = GetEventFileName(hero);
    std::vector<std::uint8_t> bytes;
    if (name.empty() || !ReadWhole(name, bytes)) return false;
    Adopt(std::move(bytes), name);
    return true;
}

void CEventData::OpenImage(int hero, std::vector<std::uint8_t> image, const std::string& name) {
    Reset(hero);
    Adopt(std::move(image), name);
}

void CEventData::Adopt(std::vector<std::uint8_t> image, const std::string& name) {
    std::string fault;
    if (!MapEventFile(image, kEditionEventLayout, m_map, fault)) {
        TellFault(name, fault);
        m_map = {};
        return;
    }
    if (kEditionEventLayout.testsMark && m_map.mark != kEventFileMark)
        GetPresenter().ShowMessage(kWrongMarkText, {});
    m_image = std::move(image);
}

void CEventData::CloseImage() {
    m_image.clear();
    m_map = {};
}

std::uint16_t CEventData::GetCounter(int i) const {
    return i >= 0 && i < kCounters ? m_counters[static_cast<std::size_t>(i)] : kUnsetCounter;
}

void CEventData::SetCounter(int i, std::uint16_t value) {
    if (i >= 0 && i < kCounters) m_counters[static_cast<std::size_t>(i)] = value;
}

int CEventData::GroupFirst(int group) const {
    return group >= 0 && group < kEventGroups ? m_map.groupFirst[static_cast<std::size_t>(group)]
                                              : 0;
}

int CEventData::GroupCount(int group) const {
    return group >= 0 && group < kEventGroups ? m_map.groupCount[static_cast<std::size_t>(group)]
                                              : 0;
}

std::uint32_t CEventData::GetStateWord(int n) const {
    if (n < 0 || n >= RecordCount()) return 0;
    return ReadU32At(m_image, m_map.records[static_cast<std::size_t>(n)]);
}

void CEventData::SetStateWord(int n, std::uint32_t word) {
    if (n < 0 || n >= RecordCount()) return;
    const std::size_t at = m_map.records[static_cast<std::size_t>(n)];
    for (int i = 0; i < 4; ++i)
        m_image[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(word >> (8 * i));
}

bool CEventData::HasHappened(int n) const {
    return (GetStateWord(n) & trigger_state::kHappened) != 0;
}

bool CEventData::GetTriggerRecord(int n, STriggerRecord& out) const {
    if (n < 0 || n >= RecordCount()) return false;
    int group = 0;
    while (group + 1 < kEventGroups && n >= GroupFirst(group + 1))
        ++group;
    return ParseTriggerRecord(m_image, m_map.records[static_cast<std::size_t>(n)], group,
                              kEditionEventLayout, out);
}

int CEventData::GetScriptIndexEntry(int id) const {
    if (id < 0 || id >= m_map.scriptIds) return -1;
    return ReadU16At(m_image, m_map.sections[0].begin + 2u * static_cast<unsigned>(id));
}

bool CEventData::GetConditionWord(int i, std::uint32_t& word) const {
    if (i < 0 || i >= m_map.conditions) return false;
    word = ReadU32At(m_image, m_map.sections[2].begin + 4u * static_cast<unsigned>(i));
    return true;
}

bool CEventData::GetUpdateWord(int i, std::uint32_t& word) const {
    if (i < 0 || i >= m_map.updates) return false;
    word = ReadU32At(m_image, m_map.sections[3].begin + 4u * static_cast<unsigned>(i));
    return true;
}

bool CEventData::GetMessage(int m, SEventMessage& out) const {
    std::uint32_t record = 0;
    std::uint32_t text = 0;
    if (!IsLoaded() || !FindEventMessage(m_image, m_map, m, record, text)) return false;
    out.head = ReadU32At(m_image, record);
    // The check at open made sure the text ends inside the file.
    out.text = std::string_view(reinterpret_cast<const char*>(m_image.data()) + text);
    return true;
}

bool CEventData::GetScript(int n, std::span<const std::uint8_t>& out) const {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
    if (!IsLoaded() || !FindEventScript(m_map, n, at, size)) return false;
    out = std::span<const std::uint8_t>(m_image).subspan(at, size);
    return true;
}

// ---- CEventScriptBuffer ----

bool CEventScriptBuffer::Load(int hero, int n) {
    if (n == m_number && hero == m_hero) return true;
    Free();
    const std::string name = GetScriptPackName(hero);
    LW2 pack;
    std::vector<std::uint8_t> bytes;
    if (pack.Open(name)) bytes = pack.ReadEntry(n);
    if (bytes.empty()) {
        ReportUnreadableEntry(name, n);
        return false;
    }
    m_bytes = std::move(bytes);
    m_number = n;
    m_hero = hero;
    return true;
}

void CEventScriptBuffer::Free() {
    m_bytes.clear();
    m_number = kNone;
    m_hero = -1;
}

std::span<const std::uint8_t> CEventScriptBuffer::Commands() const {
    if (m_bytes.size() <= kCommandsAt) return {};
    return std::span<const std::uint8_t>(m_bytes).subspan(kCommandsAt);
}

}  // namespace nv7
