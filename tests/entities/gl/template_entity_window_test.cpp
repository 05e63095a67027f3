// The template entity drawn in a 3D scene: the face that looks at the camera changes by a quarter turn every
// 50 steps, and the cube looks as it started after 200.
#include "entities/template_entity.hpp"
#include "scene_window.hpp"
#include "template_entity_fixture.hpp"

using MapleGrove::Math::Vector3;
using SceneTestSupport::SceneWindowTest;

namespace
{
class TemplateEntityWindowTest : public SceneWindowTest
{
protected:
    // The colour in the middle of the scene's image, seen from +z.
    EngineTestSupport::Pixel Middle()
    {
        Frame();
        const SceneTestSupport::Image image = SceneImage();
        return image.At(image.width / 2, image.height / 2);
    }

    static bool Dominates(EngineTestSupport::Pixel const& pixel, size_t channel)
    {
        for (size_t other = 0; other < 3; ++other)
        {
            if (other != channel && pixel[other] + 40 > pixel[channel])
            {
                return false;
            }
        }
        return true;
    }
};

TEST_F(TemplateEntityWindowTest, TurnsAQuarterEveryFiftySteps)
{
    TemplateEntityFixture::CubeFolder folder;
    TemplateEntity entity;
    scene->Look(Vector3(0.0f, 0.0f, 6.0f), Vector3(0.0f, 0.0f, 0.0f));

    struct Step
    {
        int steps;   // steps simulated before the frame
        size_t face; // the channel of the colour facing the camera: 1 green (+z), 0 red (+x), 2 blue (-z)
    };
    const Step expected[] = {{0, 1}, {50, 0}, {50, 2}, {100, 1}};
    for (const Step& step : expected)
    {
        for (int i = 0; i < step.steps; ++i)
        {
            entity.Simulate();
        }
        entity.Update(0.016f);
        const EngineTestSupport::Pixel pixel = Middle();
        EXPECT_TRUE(Dominates(pixel, step.face)) << "after " << step.steps << " more steps: " << int(pixel[0]) << ", "
                                                 << int(pixel[1]) << ", " << int(pixel[2]);
    }
}
} // namespace
