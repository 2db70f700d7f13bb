// Loading the configuration tables. Budget: a 2,000-row section table in at most 2 ms
// (median of 5 repetitions); all seven tables in at most 5 ms.
#include "data/swCsvMgr.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A resource root with a generated 2,000-row section table and small versions of the other six,
// written once per process into a temp folder and removed at exit.
class GeneratedTables {
public:
    static const GeneratedTables& get() {
        static GeneratedTables tables;
        return tables;
    }
    const std::string& root() const { return root_; }

    ~GeneratedTables() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

private:
    GeneratedTables() {
        root_ = (std::filesystem::temp_directory_path() / ("hexpop-tables-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(root_ + "/csv");
        std::string section = "id,chapter,nextid,bubblenum,launchernum,levelxml,scenepos,bgid,mode,shootnum\n"
                              "int,int,int,int,int,string,vec2,int,int,int\n"
                              "level,chapter,next,bubbles,launcher,layout,map point,background,mode,shots\n";
        char row[160];
        for (int i = 0; i < 2000; ++i) {
            int id = 1001 + i;
            std::snprintf(row, sizeof row, "%d,%d,%d,%d,%d,level%d.tmx,%d|%d,%d,%d,%d\r\n", id, 1 + i / 20, id + 1,
                          30 + i % 20, 2 + i % 2, id, 200 + (i * 37) % 400, 300 + 220 * i, 1 + i / 100, 1 + i % 3,
                          i % 3 == 1 ? 6 : 0);
            section += row;
        }
        write("section", section);
        write("language", "h\nh\nh\n1,coins,金币不足,Not enough coins!,金幣不足\n");
        write("levelopen", "h\nh\nh\n1,1001,1020,1,1010\n2,1001,1040,2,1020\n3,1001,3000,3,3000\n");
        write("mapbg", "h\nh\nh\n1,1001,1500\n2,1501,2000\n3,2001,3000\n");
        write("shopitem", "h\nh\nh\n1,100,6\n2,550,30\n3,1200,60\n");
        write("speedmode", "h\nh\nh\n1001,0.5\n1002,0.75\n1003,1.0\n");
        write("treasure", "h\nh\nh\n1,5,100\n2,10,200\n3,20,300\n");
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(root_ + "/csv/" + name + ".csv", std::ios::binary) << text;
    }

    std::string root_;
};

// The full manager load (all seven tables; the section table is nearly all of the work).
void BM_LoadSectionTable2000(benchmark::State& state) {
    const std::string savedRoot = hx::Files::instance().resourceRoot();
    hx::Files::instance().setResourceRoot(GeneratedTables::get().root());
    hx::log::setStderrLevel(hx::log::Level::Error);
    std::size_t rows = 0;
    for (auto _ : state) {
        swCsvMgr::ResetInstance();
        swCsvMgr* mgr = swCsvMgr::CreateInstance();
        rows = mgr->GetCsvsection().size();
        benchmark::DoNotOptimize(mgr);
    }
    if (rows != 2000) state.SkipWithError("the generated section table did not load 2,000 rows");
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["budget_ms"] = 2.0;
    swCsvMgr::ResetInstance();
    hx::Files::instance().setResourceRoot(savedRoot);
}

BENCHMARK(BM_LoadSectionTable2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
