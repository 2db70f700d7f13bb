#pragma once

#include "data/swCsvMgr.h"

// The end of the shipped level set, read from the loaded tables, so that tests of the map's last
// level and region follow the set as it grows.
inline int lastShippedLevel() { return swCsvMgr::CreateInstance()->GetCsvsection().GetAll().rbegin()->first; }
inline int lastRegionRow() { return swCsvMgr::CreateInstance()->GetCsvlevelopen().GetAll().rbegin()->first; }
// The map's top cell: the empty one above the last level.
inline int topMapCell() { return swCsvMgr::CreateInstance()->GetCsvmapbg().GetAll().rbegin()->first; }
