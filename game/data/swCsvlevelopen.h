#pragma once

#include "data/CsvTable.h"

#include <string>
#include <vector>

// File "levelopen": how far the player may advance, row by the stored "LevelOpen".
struct csvlevelopen_s {
    int id = 0;
    int startlevel = 0;
    int maxlevel = 0;
    int mgs = 0;
    int openlevel = 0;

    // Columns in file order; missing fields give 0 or empty text, extra fields are ignored.
    static csvlevelopen_s FromFields(const std::vector<std::string>& fields);
};

class swCsvlevelopen : public CsvTable<csvlevelopen_s> {
public:
    // The column of the row of `id`, or 0 / empty text when no row has it.
    int Getid(int id) const { return Column(id, &csvlevelopen_s::id); }
    int Getstartlevel(int id) const { return Column(id, &csvlevelopen_s::startlevel); }
    int Getmaxlevel(int id) const { return Column(id, &csvlevelopen_s::maxlevel); }
    int Getmgs(int id) const { return Column(id, &csvlevelopen_s::mgs); }
    int Getopenlevel(int id) const { return Column(id, &csvlevelopen_s::openlevel); }
};
