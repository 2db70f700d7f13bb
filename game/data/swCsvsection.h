#pragma once

#include "data/CsvTable.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

// File "section": one row per level.
struct csvsection_s {
    int id = 0;
    int chapter = 0;
    int nextid = 0;
    int bubblenum = 0;
    int launchernum = 0;
    std::string levelxml;
    hx::Vec2 scenepos;
    int bgid = 0;
    int mode = 0;
    int shootnum = 0;

    // Columns in file order; missing fields give 0 or empty text, extra fields are ignored.
    static csvsection_s FromFields(const std::vector<std::string>& fields);
};

class swCsvsection : public CsvTable<csvsection_s> {
public:
    // The column of the row of `id`, or 0 / empty text / (0, 0) when no row has it.
    int Getid(int id) const { return Column(id, &csvsection_s::id); }
    int Getchapter(int id) const { return Column(id, &csvsection_s::chapter); }
    int Getnextid(int id) const { return Column(id, &csvsection_s::nextid); }
    int Getbubblenum(int id) const { return Column(id, &csvsection_s::bubblenum); }
    int Getlaunchernum(int id) const { return Column(id, &csvsection_s::launchernum); }
    std::string Getlevelxml(int id) const { return Column(id, &csvsection_s::levelxml); }
    hx::Vec2 Getscenepos(int id) const { return Column(id, &csvsection_s::scenepos); }
    int Getbgid(int id) const { return Column(id, &csvsection_s::bgid); }
    int Getmode(int id) const { return Column(id, &csvsection_s::mode); }
    int Getshootnum(int id) const { return Column(id, &csvsection_s::shootnum); }
};
