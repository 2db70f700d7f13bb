#include "data/swCsvlanguage.h"

csvlanguage_s csvlanguage_s::FromFields(const std::vector<std::string>& fields) {
    CsvFields row(fields);
    csvlanguage_s record;
    record.id = row.Int(1);
    record.des = row.Text(2);
    record.CH = row.Text(3);
    record.EN = row.Text(4);
    record.TW = row.Text(5);
    return record;
}
