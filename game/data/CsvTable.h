#pragma once

#include "data/CsvParse.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The fields of one table row, read by 1-based column as the table layouts number
// them. A column past the last field reads as empty text, 0 or the point (0, 0).
class CsvFields {
public:
    explicit CsvFields(const std::vector<std::string>& fields) : fields_(fields) {}

    std::string Text(std::size_t column) const { return Has(column) ? fields_[column - 1] : std::string(); }
    int Int(std::size_t column) const { return Has(column) ? StringToInt(fields_[column - 1]) : 0; }
    float Float(std::size_t column) const { return Has(column) ? StringToFloat(fields_[column - 1]) : 0.0f; }
    hx::Vec2 Point(std::size_t column) const {
        hx::Vec2 point;
        if (Has(column)) StringToVec2(fields_[column - 1], point);
        return point;
    }

private:
    bool Has(std::size_t column) const { return column >= 1 && column <= fields_.size(); }
    const std::vector<std::string>& fields_;
};

// What every configuration table is: an id-ordered map from a row's id (its first column) to the
// record built from that row. The table owns its records; they live as long as the table, which
// for the manager's tables is the whole process. `Record` has an int `id` and a static
// `FromFields(const std::vector<std::string>&)`.
template <class Record>
class CsvTable {
public:
    using Rows = std::map<int, Record>;

    // Builds one record from the fields of a row and files it under the number of field 1. When
    // that id is already present the earlier row stays and this one is dropped.
    void SetData(const std::vector<std::string>& fields) {
        Record record = Record::FromFields(fields);
        int id = record.id;
        rows_.try_emplace(id, std::move(record));
    }

    // The record of `id`, or null when no row has it. Valid as long as the table.
    const Record* GetByID(int id) const {
        auto found = rows_.find(id);
        return found == rows_.end() ? nullptr : &found->second;
    }

    // Every row, in id order.
    const Rows& GetAll() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

protected:
    // One column of the row of `id`, or the column type's default when the id is absent.
    template <class T>
    T Column(int id, T Record::*member) const {
        const Record* record = GetByID(id);
        return record ? record->*member : T{};
    }

private:
    Rows rows_;
};
