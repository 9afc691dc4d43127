#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class SpeechBackend;

/// Mono signed 16-bit samples of synthesised speech.
struct SpeechSamples {
    int sampleRate = 0;
    std::vector<int16_t> samples;
};

/// Where a build that fetches its speech data (the browser) finds it: a folder's address and the names of the
/// files in it, the phoneme data every voice shares and one per voice. A build with the data on disk ignores it.
struct SpeechDataFiles {
    std::string base;                          ///< the folder's address, ending in "/" ("speech/")
    std::string shared;                        ///< the file every voice needs
    std::map<std::string, std::string> voices; ///< voice name -> the file of its own
};

/// What the last word handed to the mixer was like, for the page's probe and the benches.
struct SpokenWord {
    size_t samples = 0;        ///< how many samples
    int sampleRate = 0;        ///< at what rate
    int peak = 0;              ///< the loudest sample's magnitude
    double synthesisMs = 0.0;  ///< how long its synthesis took
    double playedAtMs = 0.0;   ///< when it went to the mixer (the steady clock, in ms)
};

/// Speaks short texts with a named voice of the speech engine the build carries (eSpeak NG on the desktop;
/// none in a build without speech, where nothing is spoken). Synthesis runs on one worker thread; what it
/// makes is handed to the main thread and played through the audio engine's mixer, so a frame never waits. A
/// build without threads (the browser) synthesises on the main thread instead, one word a frame, as soon as the
/// voice's data is at hand.
class SpeechSynthesizer {
public:
    /// Returns the process-wide synthesizer, creating it (not yet its worker) on first use.
    static SpeechSynthesizer* getInstance();
    /// Stops the worker (the speech engine itself stays loaded); the next getInstance starts afresh.
    static void end();
    /// Returns true when the build carries a speech engine.
    static bool isAvailable();

    /// Names the speech data files a build without them on disk fetches (see SpeechDataFiles).
    static void setDataFiles(const SpeechDataFiles& files);
    /// Returns the speech data files named last.
    static const SpeechDataFiles& getDataFiles();

    /// Starts the worker and loads `voice` ahead of the first word, without speaking.
    void prepare(const std::string& voice);
    /// Queues `text` to be spoken with `voice` at `gain` (0 to 1); an older request still waiting is dropped.
    void speak(const std::string& voice, const std::string& text, float gain = 1.0f);
    /// Synthesises `text` with `voice` on the worker and returns the samples (empty when it cannot), blocking
    /// the caller: for tools and review options, never for a frame.
    SpeechSamples synthesize(const std::string& voice, const std::string& text);
    /// Blocks until every queued request has been synthesised and handed to the main thread.
    void waitUntilIdle();
    /// Returns how many requests have been handed to the main thread since the start.
    unsigned getSpokenCount() const;
    /// Returns what the last word handed to the mixer was like.
    SpokenWord getLastSpoken() const;
    /// Returns true while a spoken request is being made or its samples play (on the director's clock); main
    /// thread.
    bool isSpeaking() const;

    ~SpeechSynthesizer();
    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

private:
    struct Request {
        std::string voice, text;
        float gain = 1.0f;
        bool play = true;  // false: only prepare, or synthesise for a caller that waits
        std::shared_ptr<SpeechSamples> result;
    };

    SpeechSynthesizer() = default;
    void ensureWorker();
    void run();
    void pump();                    // the main thread's turn in a build without threads
    bool handle(Request& request);  // true when samples went to the main thread

    SpeechBackend* m_backend = nullptr;  // the process's speech engine, used by the worker only
    std::thread m_worker;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Request> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    unsigned m_spoken = 0;
    bool m_busyPlaying = false;     // the request being made is to be spoken
    std::atomic<int> m_handingOver{0};  // samples posted to the main thread and not played yet
    double m_playingUntil = 0.0;    // the director's time at which the last samples end (main thread)
};

} // namespace engine
