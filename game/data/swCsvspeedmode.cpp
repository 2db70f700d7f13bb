#include "data/swCsvspeedmode.h"

csvspeedmode_s csvspeedmode_s::FromFields(const std::vector<std::string>& fields) {
    CsvFields row(fields);
    csvspeedmode_s record;
    record.id = row.Int(1);
    record.startspeed = row.Float(2);
    return record;
}
