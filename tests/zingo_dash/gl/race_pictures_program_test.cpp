// The race as a player sees it, in the whole game on the generated tracks: track 1, track 8, whose road is lined
// with cones, and with shadows on also a track each with rockets (19), a cannon (40) and mines (53). One run with
// shadows on and one with them off race the tracks and save the start and the middle of each race into the
// screenshots folder; the pictures are then checked by pixel: the car is opaque and of its own blue, the road
// beside it is mid grey asphalt in sunlight, the sea reaches every corner of the picture (no edge of the water and
// no void beyond it), the car's shadow is shade beside it with shadows on and not there with them off, nothing
// draws a ring round the car and nothing below the heads-up display is plain white (the rockets of track 19 are in
// the air from the first step). Track 1 raced twice shows the first run's ghost over the road and the car without
// hiding either.

#include "game_program.hpp"
#include "window_picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using GameTestSupport::PicturePath;
using GameTestSupport::Press;
using GameTestSupport::Rgb;
using GameTestSupport::ToString;
using GameTestSupport::WindowPicture;

// Skips the splash, dismisses the title's notice and takes "Race" to the level select, on track 1.
const std::string kToLevelSelect = "wait_log scene 0 open\nwait_frames 5\n" + Press("Space") +
                                   "wait_log scene 1 open\nwait_frames 60\n" + Press("Enter") + "wait_frames 10\n" +
                                   Press("Enter") + "wait_log scene 4 open\nwait_frames 20\n";
// The level select's track, its level information, and the race on it.
const std::string kRaceSelectedTrack =
    Press("Enter") + "wait_log scene 5 open\nwait_frames 20\n" + Press("Enter") + "wait_log scene 6 open\n";

// The level select's tiles per row; it opens on track 1 and, after a race, on the track last raced.
constexpr int kTilesPerRow = 5;

// The arrow presses that move the level select's marker from one track to another, all tracks being open.
std::string FromTrackTo(int from, int to)
{
    std::string presses;
    for (int row = (from - 1) / kTilesPerRow; row != (to - 1) / kTilesPerRow;)
    {
        const bool down = row < (to - 1) / kTilesPerRow;
        presses += Press(down ? "DownArrow" : "UpArrow");
        row += down ? 1 : -1;
    }
    for (int column = (from - 1) % kTilesPerRow; column != (to - 1) % kTilesPerRow;)
    {
        const bool right = column < (to - 1) % kTilesPerRow;
        presses += Press(right ? "RightArrow" : "LeftArrow");
        column += right ? 1 : -1;
    }
    return presses;
}

// The frames from the race's opening to its start picture, and the frames the throttle is held before the
// mid-race one.
constexpr int kStartFrames = 30;
constexpr int kDrivingFrames = 110;
// The first run of the ghost test holds the throttle, lifts off, then holds it to the line; the second run's
// picture is taken this many frames into its throttle.
constexpr int kGhostLeadFrames = 30;
constexpr int kGhostLiftFrames = 40;
constexpr int kGhostPictureFrames = 110;

// The car's material blue (the palette's car colour) and the most the race's light and tone curve move the
// roof and bonnet away from it.
const Rgb kCarBlue{0x23, 0x72, 0xD9};
constexpr int kCarLitTolerance = 45;
// The car body's width in metres: the picture's scale near the car.
constexpr double kCarWidth = 0.84;

double Brightness(Rgb const& colour)
{
    return (colour.r + colour.g + colour.b) / 3.0;
}

double Luminance(Rgb const& colour)
{
    return 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
}

// Sunlit asphalt reads mid grey, neither near-black nor washed out; its shade keeps the sky's light.
constexpr double kRoadLuminanceLow = 70.0;
constexpr double kRoadLuminanceHigh = 130.0;
constexpr double kShadeLow = 0.35;
constexpr double kShadeHigh = 0.70;

// The pixels of the car's blue in the lower middle of the picture, where the chase camera keeps the car.
struct Car
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int pixels = 0;
    Rgb body;

    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
    // Window pixels per metre at the car.
    double Scale() const { return (right - left + 1) / kCarWidth; }
};

// The car's blue, and not the sea's: the sea is lighter and leans towards green.
bool IsStrongBlue(Rgb const& colour)
{
    return colour.b >= 120 && colour.b >= colour.r + 80 && colour.b >= colour.g + 60;
}

Car FindCar(WindowPicture const& picture)
{
    Car car;
    car.left = picture.Width();
    car.top = picture.Height();
    std::vector<Rgb> blues;
    for (int y = picture.Height() / 2; y < picture.Height(); ++y)
    {
        for (int x = picture.Width() / 4; x < picture.Width() * 3 / 4; ++x)
        {
            const Rgb colour = picture.At(x, y);
            if (!IsStrongBlue(colour))
            {
                continue;
            }
            blues.push_back(colour);
            car.left = std::min(car.left, x);
            car.right = std::max(car.right, x);
            car.top = std::min(car.top, y);
            car.bottom = std::max(car.bottom, y);
        }
    }
    car.pixels = static_cast<int>(blues.size());
    if (!blues.empty())
    {
        std::sort(blues.begin(), blues.end(), [](Rgb const& a, Rgb const& b) { return Brightness(a) < Brightness(b); });
        car.body = blues[blues.size() / 2];
    }
    return car;
}

// The mean colour of a rectangle of window pixels.
Rgb Mean(WindowPicture const& picture, int left, int top, int right, int bottom)
{
    long sums[3] = {0, 0, 0};
    long count = 0;
    for (int y = top; y <= bottom; ++y)
    {
        for (int x = left; x <= right; ++x)
        {
            const Rgb colour = picture.At(x, y);
            sums[0] += colour.r;
            sums[1] += colour.g;
            sums[2] += colour.b;
            ++count;
        }
    }
    count = std::max(count, 1L);
    return Rgb{int(sums[0] / count), int(sums[1] / count), int(sums[2] / count)};
}

// The road beside the car on its sunny (right) side, half a metre to a metre out, and beside it on the side the
// sun throws its shadow (left), a tenth to half a metre out, both over the middle half of the car's length.
Rgb SunnyRoad(WindowPicture const& picture, Car const& car)
{
    const int rows = (car.bottom - car.top) / 4;
    return Mean(picture, car.right + int(0.5 * car.Scale()), car.top + rows, car.right + int(1.0 * car.Scale()),
                car.bottom - rows);
}

Rgb ShadowSide(WindowPicture const& picture, Car const& car)
{
    const int rows = (car.bottom - car.top) / 4;
    return Mean(picture, car.left - int(0.5 * car.Scale()), car.top + rows, car.left - int(0.1 * car.Scale()),
                car.bottom - rows);
}

// Facts of every race picture: the car is opaque, of its own blue, and stands out from the mid grey road around it.
void ExpectTheCar(WindowPicture const& picture, std::string const& name, Car const& car)
{
    ASSERT_GE(car.pixels, 300) << name << ": no car of its own blue";
    EXPECT_LE(GameTestSupport::Difference(car.body, kCarBlue), kCarLitTolerance)
        << name << ": the car body is " << ToString(car.body);
    EXPECT_GE(GameTestSupport::Difference(car.body, SunnyRoad(picture, car)), 60)
        << name << ": the car body " << ToString(car.body) << " on the road " << ToString(SunnyRoad(picture, car));
}

// The road's paint: its white lines and kerbs, far brighter than the asphalt, and its yellow centre line.
bool IsPaint(Rgb const& colour, Rgb const& road)
{
    return Luminance(colour) > 1.25 * Luminance(road) || colour.r > colour.b + 40;
}

// Along rays out of the car's centre every 5 degrees, from its right through straight ahead to its left, every
// pixel of asphalt between 1.5 m (clear of the car and its shadow) and 3.5 m from it matches the asphalt 4 m out
// on the same ray, or the nearest beyond that: no ring or pool of light round the car. Paint is passed over.
void ExpectNoRing(WindowPicture const& picture, std::string const& name, Car const& car, Rgb const& road)
{
    for (int degrees = 0; degrees <= 180; degrees += 5)
    {
        const double angle = degrees * 3.14159265358979 / 180.0;
        const auto at = [&](double metres)
        {
            const double pixels = metres * car.Scale();
            return picture.At(car.CentreX() + int(std::lround(std::cos(angle) * pixels)),
                              car.CentreY() - int(std::lround(std::sin(angle) * pixels)));
        };
        // A dash of the centre line is 2.5 m long: past it there is asphalt again.
        Rgb away = at(4.0);
        for (double metres = 4.0; metres <= 7.0 && IsPaint(away, road); metres += 0.2)
        {
            away = at(metres);
        }
        for (double metres = 1.5; metres <= 3.5; metres += 0.5 / car.Scale())
        {
            if (IsPaint(at(metres), road))
            {
                continue;
            }
            ASSERT_LE(GameTestSupport::Difference(at(metres), away), 12)
                << name << ": at " << metres << " m, " << degrees << " degrees: " << ToString(at(metres))
                << " against the road " << ToString(away);
        }
    }
}

// The chase camera looks down on the road, so beside it the picture's upper part is sea as far as the frame
// reaches: blue water in strips at the left and right edges, below the heads-up display. A corner or edge of the
// water plane would show the grey beyond it there (about (146, 167, 176), no clear blue). A few pixels may be an
// obstacle or a bend of the road.
void ExpectSeaToTheEdges(WindowPicture const& picture, std::string const& name)
{
    const int strip = picture.Width() / 6;
    int looked = 0;
    int notSea = 0;
    Rgb example;
    for (int y = picture.Height() / 8; y < picture.Height() * 3 / 8; ++y)
    {
        for (const int left : {picture.Width() / 50, picture.Width() - picture.Width() / 50 - strip})
        {
            for (int x = left; x < left + strip; ++x)
            {
                const Rgb colour = picture.At(x, y);
                ++looked;
                if (colour.b < colour.r + 60 || colour.b < colour.g + 25)
                {
                    example = colour;
                    ++notSea;
                }
            }
        }
    }
    EXPECT_LE(notSea, looked / 20) << name << ": " << notSea << " of " << looked
                                   << " pixels beside the road are not sea, such as " << ToString(example);
}

// Below the heads-up display, nothing of the race is plain white: the sun and the tone curve leave even white paint
// and the car's stripe a little grey, so such pixels are something drawn unlit over the race, such as a marker
// of a rocket beyond the picture's edge (a disc 70 pixels in from the edge, which reads as a thing over the road).
void ExpectNothingPlainWhite(WindowPicture const& picture, std::string const& name)
{
    int white = 0;
    int firstX = 0;
    int firstY = 0;
    for (int y = picture.Height() / 10; y < picture.Height(); ++y)
    {
        for (int x = 0; x < picture.Width(); ++x)
        {
            const Rgb colour = picture.At(x, y);
            if (std::min({colour.r, colour.g, colour.b}) >= 250 && white++ == 0)
            {
                firstX = x;
                firstY = y;
            }
        }
    }
    // The smallest marker covers some 30 pixels.
    EXPECT_LE(white, 10) << name << ": " << white << " plain white pixels, the first at " << firstX << ", " << firstY;
}

class RacePicturesProgramTest : public GameTestSupport::GameProgramTest
{
protected:
    void SetUp() override
    {
        GameProgramTest::SetUp();
        // The generated tracks themselves, with their props and road pieces.
        workingFolder = ZINGO_CONTENT_ROOT;
    }

    void WriteSettings(bool shadows, bool ghost = false)
    {
        GameTestSupport::WriteSettings(home.Path(), [shadows, ghost](GameSettings::SettingsInformation& settings) {
            settings.window_width = 960;
            settings.window_height = 540;
            settings.show_shadows = shadows;
            settings.show_particles = false;
            settings.show_ghost = ghost;
        });
        unsetenv("XDG_DATA_HOME");
    }

    // The race on the track the level select shows after `toTrack`: a picture at the start and one after the
    // throttle was held, then back to the level select through the pause menu's "Level Select".
    static std::string RaceAndPictures(std::string const& toTrack, std::string const& start, std::string const& middle)
    {
        return toTrack + kRaceSelectedTrack + "wait_frames " + std::to_string(kStartFrames) + "\nscreenshot " + start +
               "\nkey_down UpArrow\nwait_frames " + std::to_string(kDrivingFrames) + "\nscreenshot " + middle +
               "\nkey_up UpArrow\n" + Press("Escape") + "wait_frames 5\n" + Press("DownArrow") + Press("DownArrow") +
               Press("Enter") + "wait_log scene 4 open\nwait_frames 10\n";
    }

    // Races the tracks in turn with shadows on or off; the pictures' paths, the start and the middle of each race.
    std::vector<std::string> RaceTracks(bool shadows, std::vector<int> const& tracks)
    {
        WriteSettings(shadows);
        // Every track golden but the last: all are open.
        WriteProfile("Tester", 61);
        const std::string suffix = shadows ? "_shadows_on.png" : "_shadows_off.png";
        std::vector<std::string> pictures;
        std::string script = kToLevelSelect;
        int selected = 1;
        for (const int track : tracks)
        {
            char number[8];
            std::snprintf(number, sizeof(number), "%02d", track);
            pictures.push_back(PicturePath("race_track_" + std::string(number) + "_start" + suffix));
            pictures.push_back(PicturePath("race_track_" + std::string(number) + "_middle" + suffix));
            std::remove(pictures[pictures.size() - 2].c_str());
            std::remove(pictures.back().c_str());
            script += RaceAndPictures(FromTrackTo(selected, track), pictures[pictures.size() - 2], pictures.back());
            selected = track;
        }
        EXPECT_EQ(0, RunGame(script + Press("Escape") + "wait_log scene 1 open\nwait_frames 30\n" + Press("Escape")));
        const std::string log = Log();
        EXPECT_EQ(std::string::npos, log.find("Error Condition Triggered"));
        EXPECT_NE(std::string::npos, log.find("conetastic")) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
        return pictures;
    }

    // Races the tracks and checks in every picture the car, opaque in its blue and apart from the road, the mid
    // grey road in sunlight beside it, the sea beside the road and nothing plain white, then what `check` asks of
    // the picture with the sunlit road beside the car. Mid-race pictures are also checked for a ring round the car:
    // only there is the road clear for 4 m round it on the screen, as at the start the camera is close and the
    // road's edge lies nearer.
    template <typename Check> void ForEachPicture(bool shadows, std::vector<int> const& tracks, Check check)
    {
        const std::vector<std::string> pictures = RaceTracks(shadows, tracks);
        for (size_t index = 0; index < pictures.size(); ++index)
        {
            const std::string& name = pictures[index];
            const WindowPicture picture(name);
            ASSERT_TRUE(picture.IsLoaded()) << name;
            const Car car = FindCar(picture);
            ExpectTheCar(picture, name, car);
            const Rgb road = SunnyRoad(picture, car);
            EXPECT_GE(Luminance(road), kRoadLuminanceLow) << name << ": the sunlit road " << ToString(road);
            EXPECT_LE(Luminance(road), kRoadLuminanceHigh) << name << ": the sunlit road " << ToString(road);
            ExpectSeaToTheEdges(picture, name);
            ExpectNothingPlainWhite(picture, name);
            const bool middle = index % 2 == 1;
            check(picture, name, car, road, middle);
            if (middle)
            {
                ExpectNoRing(picture, name, car, road);
            }
        }
    }
};

TEST_F(RacePicturesProgramTest, WithShadowsTheCarIsOpaqueOnGreyRoadOverTheSeaAndItsShadowIsShadeBesideIt)
{
    ForEachPicture(true, {1, 8, 19, 40, 53},
                   [](WindowPicture const& picture, std::string const& name, Car const& car, Rgb const& road, bool)
                   {
                       const Rgb shadow = ShadowSide(picture, car);
                       EXPECT_GE(Luminance(shadow), kShadeLow * Luminance(road))
                           << name << ": the shadow " << ToString(shadow) << " beside the road " << ToString(road);
                       EXPECT_LE(Luminance(shadow), kShadeHigh * Luminance(road))
                           << name << ": the shadow " << ToString(shadow) << " beside the road " << ToString(road);
                   });
}

// Track 1 twice in one game: the first run lifts off the throttle for a moment, so that in the second, held
// throughout, the first run's ghost trails the car and lies over the road behind it and over the car's back. A
// second game plays the same keys with the ghost hidden; where the two pictures differ is the ghost. There the
// road must stay asphalt seen through a faint ghost, and the car its own blue.
TEST_F(RacePicturesProgramTest, TheGhostOfTheFirstRunLetsTheRoadAndTheCarShowThrough)
{
    WriteProfile("Tester", 0);
    const std::string withGhost = PicturePath("race_track_01_ghost.png");
    const std::string withoutGhost = PicturePath("race_track_01_no_ghost.png");
    const auto race = [&](bool showGhost, std::string const& picture)
    {
        std::remove(picture.c_str());
        WriteSettings(false, showGhost);
        // The result menu's "Restart" is its second button.
        EXPECT_EQ(0, RunGame(kToLevelSelect + kRaceSelectedTrack + "wait_frames 10\nkey_down UpArrow\nwait_frames " +
                             std::to_string(kGhostLeadFrames) + "\nkey_up UpArrow\nwait_frames " +
                             std::to_string(kGhostLiftFrames) +
                             "\nkey_down UpArrow\nwait_log Finished track 1\nkey_up UpArrow\nwait_frames 30\n" +
                             Press("DownArrow") + Press("Enter") + "wait_log Menu action: Restart.\nwait_frames 10\n" +
                             "key_down UpArrow\nwait_frames " + std::to_string(kGhostPictureFrames) + "\nscreenshot " +
                             picture + "\nkey_up UpArrow\n" + Press("Escape") + "wait_frames 5\n" + Press("DownArrow") +
                             Press("DownArrow") + Press("Enter") + "wait_log scene 4 open\nwait_frames 10\n" +
                             Press("Escape") + "wait_log scene 1 open\nwait_frames 30\n" + Press("Escape")));
        EXPECT_EQ(std::string::npos, Log().find("Error Condition Triggered"));
    };
    race(true, withGhost);
    // The restart races against the new best's ghost, played from memory while its file is saved.
    EXPECT_NE(std::string::npos, Log().find("Saved Ghost: \"" + UserFolder() +
                                            "saves/ghosts/easy_does_it.rec\"\n"
                                            "\tkeyFrames: "));
    race(false, withoutGhost);

    const WindowPicture ghost(withGhost);
    const WindowPicture plain(withoutGhost);
    ASSERT_TRUE(ghost.IsLoaded());
    ASSERT_TRUE(plain.IsLoaded());
    ASSERT_EQ(ghost.Width(), plain.Width());
    const Car car = FindCar(plain);
    ExpectTheCar(plain, withoutGhost, car);
    // The car's dark parts (its underside, bumper and wheels) lie within a tenth of a metre of its blue.
    const int margin = int(0.1 * car.Scale()) + 2;
    const auto onCar = [&](int x, int y)
    { return x >= car.left - margin && x <= car.right + margin && y >= car.top - margin && y <= car.bottom + margin; };
    int overRoad = 0;
    int overCar = 0;
    for (int y = 0; y < plain.Height(); ++y)
    {
        for (int x = 0; x < plain.Width(); ++x)
        {
            const Rgb under = plain.At(x, y);
            const Rgb over = ghost.At(x, y);
            if (GameTestSupport::Difference(under, over) <= 12)
            {
                continue;
            }
            // The car's blue, in sun or in the shade of its back.
            if (under.b >= 90 && under.b >= under.r + 60 && under.b >= under.g + 40)
            {
                ++overCar;
                ASSERT_TRUE(over.b >= 90 && over.b >= over.r + 40 && over.b >= over.g + 25)
                    << "the car " << ToString(under) << " under the ghost reads " << ToString(over) << " at " << x
                    << ", " << y;
            }
            else if (!onCar(x, y))
            {
                // A faint ghost shifts the road by a little in each channel; a ghost blended over a blank target
                // before the road was drawn read some 130 levels lighter.
                ++overRoad;
                const int shift = std::max({std::abs(int(over.r) - int(under.r)), std::abs(int(over.g) - int(under.g)),
                                            std::abs(int(over.b) - int(under.b))});
                ASSERT_LE(shift, 60) << "the road " << ToString(under) << " under the ghost reads " << ToString(over)
                                     << " at " << x << ", " << y;
            }
        }
    }
    // The ghost is there, over both: a faint shape, not nothing.
    EXPECT_GE(overRoad, 200);
    EXPECT_GE(overCar, 50);
}

TEST_F(RacePicturesProgramTest, WithoutShadowsTheRoadBesideTheCarIsLitAlike)
{
    ForEachPicture(false, {1, 8},
                   [](WindowPicture const& picture, std::string const& name, Car const& car, Rgb const& road, bool)
                   {
                       const Rgb left = ShadowSide(picture, car);
                       EXPECT_GT(Brightness(left), 0.85 * Brightness(road))
                           << name << ": the road left of the car " << ToString(left) << " against its right "
                           << ToString(road);
                   });
}
} // namespace
