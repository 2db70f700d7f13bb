#include "data/swCsvmapbg.h"

csvmapbg_s csvmapbg_s::FromFields(const std::vector<std::string>& fields) {
    CsvFields row(fields);
    csvmapbg_s record;
    record.id = row.Int(1);
    record.startid = row.Int(2);
    record.endid = row.Int(3);
    return record;
}
