#pragma once
// The voyage state that only the hero's fleet has.

#include "world/record_table.h"

namespace nv7 {

class CPlayerFleetData : public CRecordBase<ClassCode::PlayerFleetData, 20> {};

}  // namespace nv7
