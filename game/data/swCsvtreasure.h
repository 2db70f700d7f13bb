#pragma once

#include "data/CsvTable.h"

#include <string>
#include <vector>

// File "treasure": the treasure chests' thresholds and rewards.
struct csvtreasure_s {
    int id = 0;
    int starnum = 0;
    int rewardnum = 0;

    // Columns in file order; missing fields give 0 or empty text, extra fields are ignored.
    static csvtreasure_s FromFields(const std::vector<std::string>& fields);
};

class swCsvtreasure : public CsvTable<csvtreasure_s> {
public:
    // The column of the row of `id`, or 0 / empty text when no row has it.
    int Getid(int id) const { return Column(id, &csvtreasure_s::id); }
    int Getstarnum(int id) const { return Column(id, &csvtreasure_s::starnum); }
    int Getrewardnum(int id) const { return Column(id, &csvtreasure_s::rewardnum); }
};
