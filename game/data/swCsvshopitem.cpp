#include "data/swCsvshopitem.h"

csvshopitem_s csvshopitem_s::FromFields(const std::vector<std::string>& fields) {
    CsvFields row(fields);
    csvshopitem_s record;
    record.id = row.Int(1);
    record.coinnum = row.Int(2);
    record.price = row.Int(3);
    return record;
}
