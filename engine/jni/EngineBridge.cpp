// The engine's own entry points for the phone host: it hands over its activity and its writable directory.
#include "JniHelper.h"
#include "engine/storage/FileUtils.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_gamehost_engine_EngineBridge_setActivity(JNIEnv* env, jclass, jobject activity) {
    engine::JniHelper::setActivity(env, activity);
}

JNIEXPORT void JNICALL Java_org_gamehost_engine_EngineBridge_setWritablePath(JNIEnv* env, jclass, jstring path) {
    engine::FileUtils::getInstance()->setWritablePath(engine::JniHelper::toUtf8(env, path));
}

} // extern "C"
