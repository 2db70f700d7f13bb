#pragma once

#include "data/CsvTable.h"

#include <string>
#include <vector>

// File "language": localised texts; row 1's CH, EN and TW are the message for too few coins.
struct csvlanguage_s {
    int id = 0;
    std::string des;
    std::string CH;
    std::string EN;
    std::string TW;

    // Columns in file order; missing fields give 0 or empty text, extra fields are ignored.
    static csvlanguage_s FromFields(const std::vector<std::string>& fields);
};

class swCsvlanguage : public CsvTable<csvlanguage_s> {
public:
    // The column of the row of `id`, or 0 / empty text when no row has it.
    int Getid(int id) const { return Column(id, &csvlanguage_s::id); }
    std::string Getdes(int id) const { return Column(id, &csvlanguage_s::des); }
    std::string GetCH(int id) const { return Column(id, &csvlanguage_s::CH); }
    std::string GetEN(int id) const { return Column(id, &csvlanguage_s::EN); }
    std::string GetTW(int id) const { return Column(id, &csvlanguage_s::TW); }
};
