/*
 * Composes the map's song from small tables instead of storing every note. Score sets the
 * instruments and loop length, then walks the 16 entries of the form, four bars each, and hands
 * the bars to a Writer in order. The Writer looks up a tune pattern, turns chord steps into MIDI
 * keys and appends notes timed in seconds to the score it was given. Nothing is random, so each
 * call gives the same notes.
 */
#include "content/audio/MapSong.h"

#include <array>
#include <vector>

namespace content {

namespace {

using Score = engine::SoundFontSynth::Score;

// These are General MIDI program numbers counted from 0.
constexpr int kMarimba = 12;
constexpr int kPizzicato = 45;
constexpr int kSteelDrums = 114;
constexpr int kBass = 32;  // acoustic bass
constexpr int kDrums = 9;  // the percussion channel

enum Channel { Melody = 0, Counter = 1, Strings = 2, BassLine = 3 };

// A chord by its root (MIDI key) and its third and fifth above.
struct Chord {
    int root;
    int third;
    int fifth;
};
constexpr Chord C{60, 64, 67}, F{65, 69, 72}, G{67, 71, 74}, Am{69, 72, 76}, Em{64, 67, 71};

// Four bars of harmony per phrase, one chord a bar.
constexpr std::array<std::array<Chord, 4>, 4> kPhrases = {{
    {C, G, Am, F},
    {C, F, G, C},
    {Am, Em, F, G},
    {F, G, Em, Am},
}};
// The song's 16 phrases: A A B A', C C B A'' so the last leads back to the first.
constexpr std::array<int, 16> kForm = {0, 1, 0, 1, 2, 3, 0, 1, 2, 3, 2, 3, 0, 1, 2, 1};

// Melody rhythms of one bar as (beat, length, step of the chord: 0 root, 1
// third, 2 fifth, 3 octave, 4 octave third), one pattern per section.
struct Hit {
    double beat;
    double length;
    int step;
};
// The lengths in each pattern add up to four beats, so the melody fills its bar without a rest or
// an overlap. The outer index is the same number that picks the harmony in kPhrases, so both
// tables need an entry for each value in kForm.
const std::vector<std::vector<Hit>> kTunes = {
    {{0, 0.5, 0}, {0.5, 0.5, 1}, {1, 1, 2}, {2, 0.5, 3}, {2.5, 0.5, 2}, {3, 1, 1}},
    {{0, 1, 2}, {1, 0.5, 3}, {1.5, 0.5, 4}, {2, 1.5, 3}, {3.5, 0.5, 2}},
    {{0, 0.5, 3}, {0.5, 0.5, 2}, {1, 0.5, 1}, {1.5, 0.5, 2}, {2, 2, 0}},
    {{0, 1.5, 1}, {1.5, 0.5, 2}, {2, 0.5, 3}, {2.5, 0.5, 2}, {3, 0.5, 1}, {3.5, 0.5, 0}},
};

int StepKey(const Chord& chord, int step) {
    switch (step) {
        case 0:
            return chord.root;
        case 1:
            return chord.third;
        case 2:
            return chord.fifth;
        case 3:
            return chord.root + 12;
        default:
            return chord.third + 12;
    }
}

class Writer {
public:
    explicit Writer(Score& score) : m_score(score) {}

    // Bars count from the start of the song and beats from the start of the bar. Bar 2, beat 1.5
    // starts at (2 * 4 + 1.5) * 0.5 = 4.75 s. Notes sound for 95% of their written length, which
    // leaves a short gap before the next one.
    void Note(int bar, double beat, double length, int channel, int key, int velocity) {
        const double start = (bar * 4 + beat) * MapSong::kSecondsPerBeat;
        m_score.notes.push_back({start, length * MapSong::kSecondsPerBeat * 0.95, channel, key, velocity});
    }

    void Bar(int bar, const Chord& chord, int tune, bool counter) {
        for (const Hit& hit : kTunes[static_cast<size_t>(tune)]) {
            Note(bar, hit.beat, hit.length, Melody, StepKey(chord, hit.step) + 12, 96);
        }
        if (counter) {
            for (int beat = 0; beat < 4; ++beat) {
                // The counter tune falls between the beats, and adding the bar number shifts its
                // starting step. In bar 17 the steps run 2, 0, 1, 2; in bar 19 they run 1, 2, 0,
                // 1.
                Note(bar, beat + 0.5, 0.5, Counter, StepKey(chord, (beat + bar) % 3) + 12, 70);
            }
        }
        for (int beat = 0; beat < 4; ++beat) {
            Note(bar, beat, 0.5, Strings, chord.third, 60);
            Note(bar, beat, 0.5, Strings, chord.fifth, 60);
        }
        // For a C chord the bass plays keys 36, 43 and 48: the root two octaves down, the fifth,
        // then the root an octave higher to lead into the next bar.
        Note(bar, 0, 1.5, BassLine, chord.root - 24, 90);
        Note(bar, 2, 1, BassLine, chord.fifth - 24, 80);
        Note(bar, 3, 1, BassLine, chord.root - 12, 75);
        Drums(bar);
    }

private:
    void Drums(int bar) {
        constexpr int kShaker = 82, kKick = 36, kClave = 75, kBongo = 60;
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Shakers on the beat are louder than those between beats, which gives the pulse.
            Note(bar, eighth * 0.5, 0.25, kDrums, kShaker, eighth % 2 == 0 ? 70 : 45);
        }
        Note(bar, 0, 0.5, kDrums, kKick, 80);
        Note(bar, 2, 0.5, kDrums, kKick, 70);
        Note(bar, 1.5, 0.25, kDrums, kClave, 60);
        Note(bar, 3, 0.25, kDrums, kClave, 60);
        Note(bar, 3.5, 0.25, kDrums, kBongo, 55);
    }

    Score& m_score;
};

}  // namespace

engine::SoundFontSynth::Score MapSong::Score() {
    engine::SoundFontSynth::Score score;
    score.instruments = {
        {Melody, kMarimba, 110, 54},   {Counter, kSteelDrums, 80, 84},
        {Strings, kPizzicato, 75, 64}, {BassLine, kBass, 100, 64},
        {kDrums, 0, 80, 64},
    };
    // 64 bars of 4 beats at 0.5 s make 128 s. kBars must stay equal to four times the size of
    // kForm, or the loop point no longer meets the end of the notes.
    score.loopSeconds = kBars * 4 * kSecondsPerBeat;
    score.tailSeconds = 3.0;
    Writer writer(score);
    for (size_t phrase = 0; phrase < kForm.size(); ++phrase) {
        const int harmony = kForm[phrase];
        // The counter tune waits for the fifth phrase and then plays in every second bar, so it is
        // first heard in bar 17.
        const bool counter = phrase >= 4;
        for (int bar = 0; bar < 4; ++bar) {
            writer.Bar(static_cast<int>(phrase) * 4 + bar,
                       kPhrases[static_cast<size_t>(harmony)][static_cast<size_t>(bar)], harmony,
                       counter && bar % 2 == 1);
        }
    }
    return score;
}

}  // namespace content
