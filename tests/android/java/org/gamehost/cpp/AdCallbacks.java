package org.gamehost.cpp;

/** The host ad network's reports into the game; callable from any thread. */
public class AdCallbacks {
    public static native void onAdLoaded(String placement);
    public static native void onAdFailedToLoad(String placement, String message);
    public static native void onAdWillPresent(String placement);
    public static native void onAdWillDismiss(String placement);
    public static native void onAdDismissed(String placement);
    public static native void onAdLeftApplication(String placement);
    public static native void onAdReward(String placement, String currency, double amount);
}
