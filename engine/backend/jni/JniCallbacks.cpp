// The host's native callbacks, exported under the JNI names of its classes. Each may come from
// any Java thread: it is posted to the game's thread for the next frame start.
#include "engine/backend/jni/JniText.h"
#include "engine/platform/HostApi.h"

#include <jni.h>

#define HEXPOP_CALLBACK(klass, method)                                                                      \
    extern "C" JNIEXPORT void JNICALL Java_org_hexpop_game_##klass##_##method(JNIEnv*, jclass) {            \
        hx::host::deliverCallback("org/hexpop/game/" #klass, #method);                                      \
    }

HEXPOP_CALLBACK(AdvertisementFactory, RewardedVideoComplete)
HEXPOP_CALLBACK(AdvertisementFactory, Gameexit)
HEXPOP_CALLBACK(AdvertisementFactory, RewardedVideoClose)
HEXPOP_CALLBACK(AdvertisementFactory, RewardedVideoAdvLoaded)
HEXPOP_CALLBACK(AppActivity, onBackkeyPressed)
HEXPOP_CALLBACK(RankGoogleServer, topReturn)
HEXPOP_CALLBACK(RankGoogleServer, mySocreReturn)
HEXPOP_CALLBACK(RankGoogleServer, loginCallback)

extern "C" JNIEXPORT void JNICALL Java_org_hexpop_game_AdvertisementFactory_EnterAdvShowCompelete(JNIEnv* env, jclass,
                                                                                                jstring tag) {
    hx::host::deliverCallback(hx::host::kAdvertisementFactory, "EnterAdvShowCompelete", hx::jni::toUtf8(env, tag));
}
