#pragma once

#include "data/CsvTable.h"

#include <string>
#include <vector>

// File "mapbg": the level-id ranges of the map backgrounds.
struct csvmapbg_s {
    int id = 0;
    int startid = 0;
    int endid = 0;

    // Columns in file order; missing fields give 0 or empty text, extra fields are ignored.
    static csvmapbg_s FromFields(const std::vector<std::string>& fields);
};

class swCsvmapbg : public CsvTable<csvmapbg_s> {
public:
    // The column of the row of `id`, or 0 / empty text when no row has it.
    int Getid(int id) const { return Column(id, &csvmapbg_s::id); }
    int Getstartid(int id) const { return Column(id, &csvmapbg_s::startid); }
    int Getendid(int id) const { return Column(id, &csvmapbg_s::endid); }
};
