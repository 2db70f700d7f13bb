#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Command {
    int status = -1;
    std::string output;
};

// Runs a shell command line, its standard output and error together.
Command run(const std::string& line) {
    Command command;
    FILE* pipe = ::popen((line + " 2>&1").c_str(), "r");
    if (!pipe) return command;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) command.output += buffer;
    command.status = ::pclose(pipe);
    return command;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A PNG's width and height from its header; 0 by 0 when it is no PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& path) {
    const std::string bytes = readAll(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {number(16), number(20)};
}

const std::string kSource = HEXPOP_SOURCE_DIR;

TEST(DesktopEntry, TheMenuEntryValidates) {
    Command check = run("desktop-file-validate " + kSource + "/desktop/hexpop.desktop");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "") << "not even a hint";
}

TEST(DesktopEntry, TheInstallerPutsTheEntryAndEveryIconSizeInTheUsersDataFolder) {
    TempDir data;
    const std::string binary = kSource + "/desktop/install-desktop.sh"; // any executable file will do
    Command install = run("XDG_DATA_HOME=" + data.path() + " " + kSource + "/desktop/install-desktop.sh " + binary);
    ASSERT_EQ(install.status, 0) << install.output;
    EXPECT_NE(install.output.find("Installed " + data.file("applications/hexpop.desktop")), std::string::npos)
        << install.output;

    const std::string entry = data.file("applications/hexpop.desktop");
    Command check = run("desktop-file-validate " + entry);
    EXPECT_EQ(check.status, 0) << check.output;
    const std::string text = readAll(entry);
    EXPECT_NE(text.find("\nExec=\"" + binary + "\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nTryExec=" + binary + "\n"), std::string::npos) << text;
    for (const auto& file : std::filesystem::directory_iterator(data.file("applications")))
        EXPECT_NE(file.path().filename().string().substr(0, 7), ".hexpop") << "a temporary file is left";

    for (std::uint32_t size : {48u, 128u, 256u}) {
        const std::string side = std::to_string(size);
        EXPECT_EQ(pngSize(data.file("icons/hicolor/" + side + "x" + side + "/apps/hexpop.png")), std::make_pair(size, size));
    }
    EXPECT_NE(readAll(data.file("icons/hicolor/scalable/apps/hexpop.svg")).find("<svg"), std::string::npos);
}

TEST(DesktopEntry, TheInstallerRefusesABinaryItCannotStart) {
    TempDir data;
    for (const char* binary : {"build/hexpop", "/no/such/hexpop"}) {
        SCOPED_TRACE(binary);
        Command install = run("XDG_DATA_HOME=" + data.path() + " " + kSource + "/desktop/install-desktop.sh " + binary);
        EXPECT_NE(install.status, 0);
        EXPECT_NE(install.output.find(binary), std::string::npos) << install.output;
    }
    EXPECT_TRUE(data.names("").empty()) << "nothing installed";
}

} // namespace
