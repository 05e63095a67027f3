// The smallest program on the framework: a window, the framework's splash, then one scene that draws a
// turning square for half a second and closes the game.
//
// With the argument "report-error" the scene reports an error instead, which ends the program the way every
// error does while a game application runs.

#include "maple_grove/core/mg_debug.hpp"
#include "maple_grove/game/mg_game_application.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/system/mg_timer.hpp"

#include <cstring>

namespace
{
using namespace MapleGrove;

bool theReportError = false;
Game::GameApplication* theApplication = nullptr;

class HelloScene : public Game::GameScene
{
public:
    HelloScene() : mSquare(120.0f, 120.0f, Graphics::Color(0xFFE0A030u), Math::Vector2(320.0f, 180.0f))
    {
        mSquare.SetOrigin(Graphics::kAnchorCenter, Math::Vector2(0.0f, 0.0f));
        AddGraphic(mSquare);
    }

    void OnOpen() override
    {
        GameScene::OnOpen();
        Core::Debug::Log("HelloScene: opened after %.2f s\n", System::Timer::GetTotalTime());
        Core::Error::TriggerErrorIf(theReportError, __FILE__, __LINE__, "mgExternalError: Hello asked for an error.");
    }

    void OnSimulate() override
    {
        GameScene::OnSimulate();
        mSquare.SetRotation(mSquare.GetRotation() + 3.0f);
        if (++mSteps == 50)
        {
            theApplication->MarkForClose();
        }
    }

    void OnClose() override
    {
        Core::Debug::Log("HelloScene: closed after %d steps\n", mSteps);
        GameScene::OnClose();
    }

private:
    Graphics::BoxShape mSquare;
    int mSteps = 0;
};

int RunHello(int argumentCount, const char** argumentValues)
{
    theReportError = argumentCount > 1 && std::strcmp(argumentValues[1], "report-error") == 0;
    Game::GameApplication application(Application::kWindowed, 640, 360, false, false);
    theApplication = &application;
    application.SetWindowTitle("Hello, scene");
    HelloScene scene;
    application.RunGame(scene);
    theApplication = nullptr;
    return 0;
}
} // namespace

int main(int argumentCount, const char** argumentValues)
{
    const int result = Core::Debug::ProjectEntryPoint(&RunHello, argumentCount, argumentValues);
    Core::Debug::Log("HelloScene: clean shutdown\n");
    return result;
}
