#include "engine/platform/HostBridge.h"

#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <thread>

namespace {

using hx::HostValue;

// A host that answers every call with one value and keeps the calls it got.
class FixedHost : public hx::HostBridge {
public:
    template <class T>
    explicit FixedHost(T answer) : answer_(std::in_place_type<T>, answer) {}
    HostValue call(const hx::HostMethod& method, const std::vector<HostValue>& args) override {
        calls.push_back(method.name);
        lastArgs = args;
        return answer_;
    }
    std::vector<std::string> calls;
    std::vector<HostValue> lastArgs;

private:
    HostValue answer_;
};

class HostBridgeTest : public EngineFixture {
protected:
    void TearDown() override {
        hx::host::install(nullptr);
        hx::host::clearCallbacks();
        EngineFixture::TearDown();
    }
};

TEST(HostNeutralResult, FollowsTheReturnTypeOfTheSignature) {
    struct Case {
        const char* signature;
        HostValue neutral;
    } cases[] = {
        {"()Z", false},
        {"()I", 0},
        {"()Ljava/lang/String;", std::string()},
        {"(Ljava/lang/String;)Z", false},
        {"()V", {}},
        {"(I)V", {}},
        {"", {}},
        {"no signature", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(hx::host::neutralResult(c.signature), c.neutral) << c.signature;
}

TEST_F(HostBridgeTest, WithNoHostEveryCallIsLoggedAndNeutral) {
    LogCapture log("HostBridge");
    EXPECT_FALSE(hx::host::callBool("org/hexpop/game/AdvertisementFactory", "isRewardAdvLoad", "()Z"));
    EXPECT_EQ(hx::host::callText("org/hexpop/game/AppActivity", "getCurrentCountry", "()Ljava/lang/String;"), "");
    hx::host::callVoid("org/hexpop/game/AppWall_SDK", "zklog", "(Ljava/lang/String;)V", {std::string("hi")});
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(log.has("org/hexpop/game/AppWall_SDK.zklog(Ljava/lang/String;)V"));
}

TEST_F(HostBridgeTest, TypedCallsReachTheInstalledHost) {
    FixedHost host(true);
    hx::host::install(&host);
    EXPECT_TRUE(hx::host::callBool("C", "isRewardAdvLoad", "()Z"));
    hx::host::callVoid("C", "touchApp", "(I)V", {3});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"isRewardAdvLoad", "touchApp"}));
    EXPECT_EQ(host.lastArgs, (std::vector<HostValue>{3}));
}

TEST_F(HostBridgeTest, AVoidCallSaysWhetherTheHostHasTheMethod) {
    const char* factory = "org/hexpop/game/AdvertisementFactory";
    EXPECT_FALSE(hx::host::callVoid(factory, "showPrivacyPolicyDialog", "()V")) << "no host";
    FixedHost host(true);
    hx::host::install(&host);
    EXPECT_TRUE(hx::host::callVoid(factory, "showPrivacyPolicyDialog", "()V"));
    EXPECT_FALSE(hx::host::callVoid(factory, "showPrivacyPolicyDialog", "(I)V")) << "another signature";
    EXPECT_FALSE(hx::host::callVoid(factory, "noSuchMethod", "()V"));
}

TEST_F(HostBridgeTest, AnAnswerOfAnotherTypeCountsAsNeutral) {
    LogCapture log("HostBridge");
    FixedHost host(7);
    hx::host::install(&host);
    EXPECT_FALSE(hx::host::callBool("C", "m", "()Z"));
    EXPECT_EQ(hx::host::callText("C", "m", "()Ljava/lang/String;"), "");
    EXPECT_EQ(log.countContaining("another type"), 2);
}

TEST_F(HostBridgeTest, CallbacksFromAnotherThreadRunAtTheNextFrameStartOnTheMainThread) {
    std::vector<std::string> received;
    std::thread::id ranOn;
    hx::host::onCallback("org/hexpop/game/AdvertisementFactory", "EnterAdvShowCompelete", [&](const HostValue& arg) {
        received.push_back(std::get<std::string>(arg));
        ranOn = std::this_thread::get_id();
    });
    std::thread hostThread([] {
        for (const char* tag : {"Scene", "PrivacyPolicy"})
            hx::host::deliverCallback("org/hexpop/game/AdvertisementFactory", "EnterAdvShowCompelete", std::string(tag));
    });
    hostThread.join();
    EXPECT_TRUE(received.empty());
    step(1);
    EXPECT_EQ(received, (std::vector<std::string>{"Scene", "PrivacyPolicy"}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    step(1);
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(HostBridgeTest, ACallbackWithNoHandlerIsLoggedAndDropped) {
    LogCapture log("HostBridge");
    int other = 0;
    hx::host::onCallback("org/hexpop/game/AdvertisementFactory", "Gameexit", [&](const HostValue&) { ++other; });
    hx::host::deliverCallback("org/hexpop/game/RankGoogleServer", "topReturn");
    step(1);
    EXPECT_EQ(other, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.has("org/hexpop/game/RankGoogleServer.topReturn has no handler"));
}

} // namespace
