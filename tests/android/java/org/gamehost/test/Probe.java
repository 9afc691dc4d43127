package org.gamehost.test;

/** Test-only reach into the game: calls bridge operations, steps the main loop, reads the store and globals. */
public class Probe {
    /** Opens a fresh preferences store in `dataDir` and starts recording the sign-in events. */
    public static native void setUp(String dataDir);
    /** Calls the named bridge operation with its strings and ints; returns a query's answer (false otherwise). */
    public static native boolean call(String operation, String[] strings, int[] ints);
    /** Runs one frame of the main loop. */
    public static native void step();
    /** Returns the custom events dispatched since the last call, joined by ",". */
    public static native String takeEvents();
    /** Returns every stored entry as lines "key|type|value". */
    public static native String entries();
    /** Returns the stored bytes of a string entry in hexadecimal. */
    public static native String storedHex(String key);
    /** Returns one of the game's global strings by name. */
    public static native String global(String name);
    /** Returns the user ids the game knows to have cloud data, joined by ",". */
    public static native String knownUserIds();
}
