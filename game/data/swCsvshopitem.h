#pragma once

#include "data/CsvTable.h"

#include <string>
#include <vector>

// File "shopitem": the shop's offers, walked in id order; row 1's coinnum also pays a rewarded video.
struct csvshopitem_s {
    int id = 0;
    int coinnum = 0;
    int price = 0;

    // Columns in file order; missing fields give 0 or empty text, extra fields are ignored.
    static csvshopitem_s FromFields(const std::vector<std::string>& fields);
};

class swCsvshopitem : public CsvTable<csvshopitem_s> {
public:
    // The column of the row of `id`, or 0 / empty text when no row has it.
    int Getid(int id) const { return Column(id, &csvshopitem_s::id); }
    int Getcoinnum(int id) const { return Column(id, &csvshopitem_s::coinnum); }
    int Getprice(int id) const { return Column(id, &csvshopitem_s::price); }
};
