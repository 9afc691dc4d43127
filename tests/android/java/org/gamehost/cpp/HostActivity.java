package org.gamehost.cpp;

import java.util.ArrayList;
import java.util.List;

import org.gamehost.cpp.Firebase.FirebaseDatabaseService;

/** A stand-in for the phone host's activity: records every call the game makes and answers like a host would. */
public class HostActivity {
    public static final List<String> calls = new ArrayList<>();

    public boolean online = true;
    public boolean failNetworkCheck = false;
    public String leaderboardAnswer = "";
    public int leaderboardIndex = 0;
    public String userIdsAnswer = "";
    public String userDataAnswer = "";

    public native void onFaceBookLoginSuccess(int ok);

    static void record(String name, Object... args) {
        StringBuilder line = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(',');
            line.append(args[i]);
        }
        calls.add(line.append(')').toString());
    }

    public void openUrl(String url) { record("openUrl", url); }
    public void OpenInStore() { record("OpenInStore"); }
    public void shareGame() { record("shareGame"); }
    public void gameFeedBack() { record("gameFeedBack"); }
    public void showToastMessage(String text) { record("showToastMessage", text); }
    public boolean appInstalledOrNot(String packageId) {
        record("appInstalledOrNot", packageId);
        return packageId.equals("com.example.installed");
    }
    public void postFirebaseAnalyticsEvent(String event, String key1, String value1, String key2, String value2) {
        record("postFirebaseAnalyticsEvent", event, key1, value1, key2, value2);
    }
    public void postFirebaseAnalyticsScreen(String screen) { record("postFirebaseAnalyticsScreen", screen); }
    public boolean isNetworkAvailable() {
        record("isNetworkAvailable");
        if (failNetworkCheck) throw new IllegalStateException("no connectivity service");
        return online;
    }
    public void openFBInviteDialog() { record("openFBInviteDialog"); }
    public boolean isFacebookLoggedIn() {
        record("isFacebookLoggedIn");
        return true;
    }
    public void getLeaderBoardjson(String language) {
        record("getLeaderBoardjson", language);
        FirebaseDatabaseService.onleaderBoardJsonSuccess(leaderboardAnswer, leaderboardIndex);
    }
    public void getUserLanguageDataJson(String userId) {
        record("getUserLanguageDataJson", userId);
        FirebaseDatabaseService.onUserLanguageDataSuccess(userDataAnswer);
    }
    public void getLanguageDataUserIds() {
        record("getLanguageDataUserIds");
        FirebaseDatabaseService.onlanguageDataUserIdsSuccess(userIdsAnswer);
    }
    public void checkforAppUpdate() { record("checkforAppUpdate"); }
    public void initialize() { record("initialize"); }
    public void getCurrentUserRank(String userId) { record("getCurrentUserRank", userId); }
    public void loginWithFaceBook() { record("loginWithFaceBook"); }

    /** Placements the stand-in ad network fills at once when asked to load. */
    public java.util.Set<String> fill = new java.util.HashSet<>();
    public void loadAd(String placement) {
        record("loadAd", placement);
        if (fill.contains(placement)) AdCallbacks.onAdLoaded(placement);
        else AdCallbacks.onAdFailedToLoad(placement, "no fill");
    }
    public void showAd(String placement) { record("showAd", placement); }
    public void hideAd(String placement) { record("hideAd", placement); }
}
