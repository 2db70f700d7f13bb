#include "data/swCsvtreasure.h"

csvtreasure_s csvtreasure_s::FromFields(const std::vector<std::string>& fields) {
    CsvFields row(fields);
    csvtreasure_s record;
    record.id = row.Int(1);
    record.starnum = row.Int(2);
    record.rewardnum = row.Int(3);
    return record;
}
