#pragma once

#include "engine/backend/headless/Driver.h"
#include "engine/backend/headless/DriverRecorder.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/jni/JniHost.h"

#include <sstream>
#include <string>
#include <thread>

namespace hx {

class Application;

// The game run headless inside a JVM, as the driver runs it, with the JVM's host classes as its
// host application: Java sends driver commands and steps the frames. The thread that makes the
// session is the game's thread from then on.
class JniSession {
public:
    JniSession(JavaVM* vm, Application& app);
    // Ends the game: the scenes, the settings store and the installed host go.
    ~JniSession();
    JniSession(const JniSession&) = delete;
    JniSession& operator=(const JniSession&) = delete;

    // The application's launch; false when it refuses to start.
    bool launch();
    // The driver's answer to one command line.
    std::string answer(const std::string& line);
    bool onGameThread() const { return std::this_thread::get_id() == gameThread_; }

private:
    Application& app_;
    HeadlessBackend backend_;
    // Keeps the log and the analytics for the driver's `calls`; its recording host is
    // replaced by the JVM's.
    DriverRecorder recorder_;
    JniHost host_;
    std::istringstream noInput_;
    std::ostringstream noOutput_;
    Driver driver_;
    std::thread::id gameThread_;
};

} // namespace hx
