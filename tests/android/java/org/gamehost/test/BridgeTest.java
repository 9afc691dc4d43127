package org.gamehost.test;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

import org.gamehost.cpp.AdCallbacks;
import org.gamehost.cpp.Firebase.FirebaseDatabaseService;
import org.gamehost.cpp.HostActivity;
import org.gamehost.cpp.NativeCall;
import org.gamehost.engine.EngineBridge;

/** Runs the phone bridge library on a real JVM against recording host classes; exits 1 on any failed check. */
public class BridgeTest {
    static final String HINDI = "नमस्ते दुनिया";
    static final String TAMIL = "வணக்கம்";
    static final String MIXED = "ಕನ್ನಡ తెలుగు മലയാളം বাংলা ଓଡ଼ିଆ ગુજરાતી 😀";
    static int failures = 0;
    static HostActivity host = new HostActivity();

    static void check(String what, boolean ok, Object detail) {
        if (!ok) {
            failures++;
            System.out.println("FAIL " + what + ": " + detail);
        }
    }

    static void checkEquals(String what, Object expected, Object actual) {
        check(what, expected.equals(actual), "expected <" + expected + "> got <" + actual + ">");
    }

    static String[] s(String... values) { return values; }
    static int[] i(int... values) { return values; }

    static List<String> takeCalls() {
        List<String> calls = new ArrayList<>(HostActivity.calls);
        HostActivity.calls.clear();
        return calls;
    }

    /** key -> "type|value" of every stored entry. */
    static Map<String, String> entries() {
        Map<String, String> map = new HashMap<>();
        for (String line : Probe.entries().split("\n")) {
            if (line.isEmpty()) continue;
            String[] parts = line.split("\\|", 3);
            map.put(parts[0], parts[1] + "|" + parts[2]);
        }
        return map;
    }

    static String hex(String text) {
        StringBuilder out = new StringBuilder();
        for (byte b : text.getBytes(StandardCharsets.UTF_8)) out.append(String.format("%02x", b & 0xff));
        return out.toString();
    }

    /** Every game-to-host operation reaches its host method, with its arguments in order and text intact. */
    static void operationsReachTheirHostMethods() {
        Object[][] rows = {
            {"OpenUrl", s("https://example.org/" + HINDI), i(), "openUrl(https://example.org/" + HINDI + ")"},
            {"OpenInStore", s(), i(), "OpenInStore()"},
            {"ShareGame", s(), i(), "shareGame()"},
            {"gameFeedBack", s(), i(), "gameFeedBack()"},
            {"ShowToastMessage", s(MIXED), i(), "showToastMessage(" + MIXED + ")"},
            {"PostFirebaseAnalyticsEvent", s("levelPlayed", "Language", "HINDI", "levelnum", "12"), i(),
             "postFirebaseAnalyticsEvent(levelPlayed,Language,HINDI,levelnum,12)"},
            {"PostFirebaseAnalyticsEvent", s("Tutorial_Start", "", "", "", ""), i(),
             "postFirebaseAnalyticsEvent(Tutorial_Start,,,,)"},
            {"PostFirebaseAnalyticsScreen", s("MenuScreen"), i(), "postFirebaseAnalyticsScreen(MenuScreen)"},
            {"openFbInviteDialog", s(), i(), "openFBInviteDialog()"},
            {"pushDataToUserdata", s("u-1", TAMIL, "https://img/p.png", "TAMIL"), i(7, 150),
             "pushFirebaseLeaderBoardData(u-1," + TAMIL + ",https://img/p.png,TAMIL,7,150)"},
            {"pushFirebaseUserLanguageData", s("u-1", "BANGLA"), i(3, -20),
             "pushFirebaseUserLanguageData(u-1,BANGLA,3,-20)"},
            {"checkForGameUpdate", s(), i(), "checkforAppUpdate()"},
            {"initialize", s(), i(), "initialize()"},
            {"setUserFbId", s("fb-" + HINDI), i(), "saveUserFbId(fb-" + HINDI + ")"},
            {"getUserRank", s("u-9"), i(), "getCurrentUserRank(u-9)"},
            {"loginWithFaceBook", s(), i(), "loginWithFaceBook()"},
        };
        for (Object[] row : rows) {
            takeCalls();
            Probe.call((String) row[0], (String[]) row[1], (int[]) row[2]);
            checkEquals("operation " + row[0], List.of(row[3]), takeCalls());
        }
        Probe.call("signInWithApple", s(), i());
        checkEquals("signInWithApple reaches no host method", List.of(), takeCalls());
    }

    /** Queries return the host's answer as a bool; a host method that throws answers false and leaves no exception. */
    static void queriesAnswerWithTheHostsValue() {
        checkEquals("installed app", true, Probe.call("appInstalledOrNot", s("com.example.installed"), i()));
        checkEquals("missing app", false, Probe.call("appInstalledOrNot", s("com.example.other"), i()));
        checkEquals("facebook session", true, Probe.call("isFacebookLoggedIn", s(), i()));
        host.online = true;
        checkEquals("online", true, Probe.call("isNetworkAvailable", s(), i()));
        host.online = false;
        checkEquals("offline", false, Probe.call("isNetworkAvailable", s(), i()));
        host.failNetworkCheck = true;
        checkEquals("throwing network check", false, Probe.call("isNetworkAvailable", s(), i()));
        host.failNetworkCheck = false;
        host.online = true;
        checkEquals("query calls", List.of("appInstalledOrNot(com.example.installed)",
                    "appInstalledOrNot(com.example.other)", "isFacebookLoggedIn()", "isNetworkAvailable()",
                    "isNetworkAvailable()", "isNetworkAvailable()"), takeCalls());
    }

    /** An activity without the host's methods makes every operation a no-op and every query false. */
    static void activityWithoutHostMethodsIsHarmless() {
        EngineBridge.setActivity(new Object());
        Probe.call("ShowToastMessage", s("hello"), i());
        Probe.call("initialize", s(), i());
        checkEquals("bare activity network", false, Probe.call("isNetworkAvailable", s(), i()));
        checkEquals("bare activity installed", false, Probe.call("appInstalledOrNot", s("com.example.installed"), i()));
        Probe.call("setUserFbId", s("still-reaches-service"), i());
        checkEquals("bare activity calls", List.of("saveUserFbId(still-reaches-service)"), takeCalls());
        EngineBridge.setActivity(host);
    }

    /** The notification callbacks write their entries natively; the gift type changes nothing. */
    static void notificationCallbacksWriteTheStore() {
        NativeCall.callUserAction(5);
        NativeCall.setUserPredictionType(2, 40);
        Map<String, String> after = entries();
        checkEquals("NotificationOpened", "bool|true", after.get("NotificationOpened"));
        checkEquals("openNotification", "int|5", after.get("openNotification"));
        checkEquals("UserPredict", "bool|true", after.get("UserPredict"));
        checkEquals("predictType", "int|2", after.get("predictType"));
        checkEquals("predict_Coins", "int|40", after.get("predict_Coins"));
        NativeCall.setNotificationGiftType(3);
        checkEquals("gift type changes nothing", after, entries());
        checkEquals("no event from notifications", "", Probe.takeEvents());
    }

    /** The cloud answers land in their globals and entries, as UTF-8 bytes, and reach the controller. */
    static void cloudCallbacksStoreTheirText() {
        host.leaderboardAnswer = "{\"rows\":[{\"name\":\"" + MIXED + "\"}]}";
        host.leaderboardIndex = 4;
        Probe.call("getLeaderBoardJson", s("HINDI"), i());
        checkEquals("leaderboard request", List.of("getLeaderBoardjson(HINDI)"), takeCalls());
        checkEquals("leaderboard global", host.leaderboardAnswer, Probe.global("me_strLeaderBoardJson"));
        checkEquals("leaderboard bytes", hex(host.leaderboardAnswer), Probe.storedHex("leaderboardJson"));
        checkEquals("UserIndex", "int|4", entries().get("UserIndex"));

        FirebaseDatabaseService.onleaderBoardJsonSuccess("", 9);
        checkEquals("empty leaderboard", "string|", entries().get("leaderboardJson"));
        checkEquals("empty leaderboard global", "", Probe.global("me_strLeaderBoardJson"));
        checkEquals("UserIndex after empty", "int|9", entries().get("UserIndex"));

        host.userIdsAnswer = "{\"languageData\":[\"id-1\",\"" + TAMIL + "\",7]}";
        Probe.call("getLanguageDataUserIds", s(), i());
        checkEquals("user ids request", List.of("getLanguageDataUserIds()"), takeCalls());
        checkEquals("user ids global", host.userIdsAnswer, Probe.global("me_strUserIdsJson"));
        checkEquals("langDataUserIds", "string|" + host.userIdsAnswer, entries().get("langDataUserIds"));
        checkEquals("parsed ids", "id-1," + TAMIL, Probe.knownUserIds());

        String[] answers = {"{\"u-1\":{\"HINDI\":{\"currentLevel\":3}}}", "{\"u-1\":{\"" + HINDI + "\":{}}}"};
        for (String answer : answers) {
            host.userDataAnswer = answer;
            Probe.call("getUserLanguageDataJson", s("u-1"), i());
            checkEquals("user data request", List.of("getUserLanguageDataJson(u-1)"), takeCalls());
            checkEquals("user data global", answer, Probe.global("me_strUserDataJson"));
            checkEquals("UserlangData bytes", hex(answer), Probe.storedHex("UserlangData"));
        }
    }

    /** The sign-in result is dispatched on the next pass of the main loop, from whatever thread it came. */
    static void loginResultWaitsForTheMainLoop() throws InterruptedException {
        int[] values = {1, 0, 2, -1};
        String[] expected = {"FbLoginSuccess", "FbLoginFailure", "FbLoginFailure", "FbLoginFailure"};
        for (int k = 0; k < values.length; k++) {
            host.onFaceBookLoginSuccess(values[k]);
            checkEquals("no dispatch inside the call " + values[k], "", Probe.takeEvents());
            Probe.step();
            checkEquals("dispatch for " + values[k], expected[k], Probe.takeEvents());
        }
        Thread hostThread = new Thread(() -> host.onFaceBookLoginSuccess(1));
        hostThread.start();
        hostThread.join();
        checkEquals("no dispatch from the host thread", "", Probe.takeEvents());
        Probe.step();
        checkEquals("dispatch after a host-thread call", "FbLoginSuccess", Probe.takeEvents());
    }

    static void steps(int frames) {
        for (int k = 0; k < frames; k++) Probe.step();
    }

    /** The ad operations reach the host's ad methods; its reports reach the game on the main loop, from any thread. */
    static void adsGoThroughTheHost() throws InterruptedException {
        takeCalls();
        host.fill.clear();
        host.fill.add("rewardedAd");
        Probe.call("cacheAds", s(), i());
        checkEquals("loads in order", List.of("loadAd(bannerAd)", "loadAd(interstialAd)", "loadAd(rewardedAd)"),
                    takeCalls());
        checkEquals("no report inside the call", false, Probe.call("isVideoAdsAvailable", s(), i()));
        Probe.step();
        checkEquals("video ready", true, Probe.call("isVideoAdsAvailable", s(), i()));
        checkEquals("video event", "videoAdAvailable", Probe.takeEvents());

        // The two failures share one retry, 6 s later, which loads both again.
        steps(350);
        checkEquals("no retry before 6 s", List.of(), takeCalls());
        steps(20);
        checkEquals("retry", List.of("loadAd(bannerAd)", "loadAd(interstialAd)"), takeCalls());

        Probe.call("showVideoAd", s(), i());
        checkEquals("show", List.of("showAd(rewardedAd)"), takeCalls());
        Thread sdk = new Thread(() -> {
            AdCallbacks.onAdWillPresent("rewardedAd");
            AdCallbacks.onAdReward("rewardedAd", "coins", 20.0);
            AdCallbacks.onAdWillDismiss("rewardedAd");
            AdCallbacks.onAdDismissed("rewardedAd");
        });
        sdk.start();
        sdk.join();
        checkEquals("nothing before the loop runs", "", Probe.takeEvents());
        Probe.step();
        checkEquals("completed video", "videoAdSuccess", Probe.takeEvents());

        Probe.call("showVideoAd", s(), i());
        AdCallbacks.onAdWillPresent("rewardedAd");
        AdCallbacks.onAdDismissed("rewardedAd");
        Probe.step();
        checkEquals("video closed early", "videoAdFailure", Probe.takeEvents());
        checkEquals("no video left", false, Probe.call("isVideoAdsAvailable", s(), i()));

        Probe.call("showBanner", s(), i());
        Probe.call("hideBanner", s(), i());
        AdCallbacks.onAdLeftApplication("bannerAd");
        Probe.step();
        checkEquals("banner calls", List.of("showAd(rewardedAd)", "showAd(bannerAd)", "hideAd(bannerAd)"), takeCalls());
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary(args.length > 1 ? args[1] : "lexavo_android_probe");
        Probe.setUp(args[0]);
        EngineBridge.setActivity(host);
        operationsReachTheirHostMethods();
        queriesAnswerWithTheHostsValue();
        activityWithoutHostMethodsIsHarmless();
        notificationCallbacksWriteTheStore();
        cloudCallbacksStoreTheirText();
        loginResultWaitsForTheMainLoop();
        adsGoThroughTheHost();
        System.out.println(failures == 0 ? "bridge checks passed" : failures + " bridge checks failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
