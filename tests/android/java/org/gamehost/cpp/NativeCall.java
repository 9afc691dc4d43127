package org.gamehost.cpp;

/** The host's notification callbacks into the game. */
public class NativeCall {
    public static native void callUserAction(int action);
    public static native void setNotificationGiftType(int type);
    public static native void setUserPredictionType(int type, int coins);
}
