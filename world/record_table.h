#pragma once
// Building blocks of the table parts: a record base with the fixed answers of its class, and a
// fixed array of records that numbers them and visits them in number order.

#include <array>
#include <cstddef>
#include <string>

#include "world/object.h"

namespace nv7 {

// A saved record of a table. Its class overrides what its fields decide (name, in-use test,
// new game, save, load); until then a record stands for nothing and saves no field.
template <ClassCode kCode, int kNameLength>
class CRecordBase : public CSaveObject, public CIndexedRecord {
public:
    ClassCode GetClassCode() const override { return kCode; }
    int GetObjectIndex() const override { return GetIndex(); }
    std::string GetName() const override { return {}; }
    int GetNameLength() const override { return kNameLength; }
    bool IsInUse() const override { return true; }
    void NewGame(const SGameSeed& seed) override { (void)seed; }
    bool Save(CSaveDataFile& file) override {
        (void)file;
        return true;
    }
    bool Load(CSaveDataFile& file) override {
        (void)file;
        return true;
    }
};

// A record that is saved but answers nothing of CObject (battle guns, shells).
class CPlainSaveRecord {
public:
    virtual ~CPlainSaveRecord() = default;
    virtual void NewGame(const SGameSeed& seed) { (void)seed; }
    virtual bool Save(CSaveDataFile& file) {
        (void)file;
        return true;
    }
    virtual bool Load(CSaveDataFile& file) {
        (void)file;
        return true;
    }
};

template <class Record, int N>
class CRecordArray {
public:
    static constexpr int kCount = N;

    CRecordArray() {
        if constexpr (requires(Record r) { r.SetIndex(0); }) {
            for (int i = 0; i < N; ++i)
                m_records[static_cast<std::size_t>(i)].SetIndex(i);
        }
    }

    Record& operator[](int i) { return m_records[static_cast<std::size_t>(i)]; }
    const Record& operator[](int i) const { return m_records[static_cast<std::size_t>(i)]; }
    auto begin() { return m_records.begin(); }
    auto end() { return m_records.end(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

    void NewGameAll(const SGameSeed& seed) {
        for (auto& r : m_records)
            r.NewGame(seed);
    }
    void SaveAll(CSaveDataFile& file) {
        for (auto& r : m_records)
            r.Save(file);
    }
    void LoadAll(CSaveDataFile& file) {
        for (auto& r : m_records)
            r.Load(file);
    }

private:
    std::array<Record, static_cast<std::size_t>(N)> m_records{};
};

}  // namespace nv7
