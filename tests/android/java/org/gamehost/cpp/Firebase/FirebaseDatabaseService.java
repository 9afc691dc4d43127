package org.gamehost.cpp.Firebase;

import org.gamehost.cpp.HostActivity;

/** A stand-in for the host's cloud-database service: records the writes and declares the answer callbacks. */
public class FirebaseDatabaseService {
    public static void pushFirebaseLeaderBoardData(String userId, String name, String photoUrl, String language,
                                                   int levelCount, int coins) {
        HostActivity.calls.add("pushFirebaseLeaderBoardData(" + userId + "," + name + "," + photoUrl + ","
                               + language + "," + levelCount + "," + coins + ")");
    }
    public static void pushFirebaseUserLanguageData(String userId, String language, int levelCount, int coins) {
        HostActivity.calls.add("pushFirebaseUserLanguageData(" + userId + "," + language + "," + levelCount + ","
                               + coins + ")");
    }
    public static void saveUserFbId(String userId) { HostActivity.calls.add("saveUserFbId(" + userId + ")"); }

    public static native void onleaderBoardJsonSuccess(String json, int userIndex);
    public static native void onlanguageDataUserIdsSuccess(String json);
    public static native void onUserLanguageDataSuccess(String json);
}
