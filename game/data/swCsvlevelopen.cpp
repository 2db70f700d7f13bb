#include "data/swCsvlevelopen.h"

csvlevelopen_s csvlevelopen_s::FromFields(const std::vector<std::string>& fields) {
    CsvFields row(fields);
    csvlevelopen_s record;
    record.id = row.Int(1);
    record.startlevel = row.Int(2);
    record.maxlevel = row.Int(3);
    record.mgs = row.Int(4);
    record.openlevel = row.Int(5);
    return record;
}
