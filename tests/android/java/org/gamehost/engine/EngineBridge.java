package org.gamehost.engine;

/** What the host hands the engine when it starts. */
public class EngineBridge {
    public static native void setActivity(Object activity);
    public static native void setWritablePath(String path);
}
