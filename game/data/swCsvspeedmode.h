#pragma once

#include "data/CsvTable.h"

#include <string>
#include <vector>

// File "speedmode": the speed mode's start speed per level.
struct csvspeedmode_s {
    int id = 0;
    float startspeed = 0;

    // Columns in file order; missing fields give 0 or empty text, extra fields are ignored.
    static csvspeedmode_s FromFields(const std::vector<std::string>& fields);
};

class swCsvspeedmode : public CsvTable<csvspeedmode_s> {
public:
    // The column of the row of `id`, or 0 / empty text when no row has it.
    int Getid(int id) const { return Column(id, &csvspeedmode_s::id); }
    float Getstartspeed(int id) const { return Column(id, &csvspeedmode_s::startspeed); }
};
