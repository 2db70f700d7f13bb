#include "data/swCsvsection.h"

csvsection_s csvsection_s::FromFields(const std::vector<std::string>& fields) {
    CsvFields row(fields);
    csvsection_s record;
    record.id = row.Int(1);
    record.chapter = row.Int(2);
    record.nextid = row.Int(3);
    record.bubblenum = row.Int(4);
    record.launchernum = row.Int(5);
    record.levelxml = row.Text(6);
    record.scenepos = row.Point(7);
    record.bgid = row.Int(8);
    record.mode = row.Int(9);
    record.shootnum = row.Int(10);
    return record;
}
