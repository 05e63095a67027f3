#include "maple_grove/application/mg_realtime_application.hpp"

namespace MapleGrove::Application
{
void RealtimeApplication::Open()
{
    mgImplementation::OpenRealtimeApplication(mApplicationHandler);
}

void RealtimeApplication::Run()
{
    mgImplementation::RunRealtimeApplication(mApplicationHandler);
}

void RealtimeApplication::Close()
{
    mgImplementation::CloseRealtimeApplication(mApplicationHandler);
}

void RealtimeApplication::SetWindowTitle(std::string const& title)
{
    mgImplementation::SetWindowTitle(title);
}

void RealtimeApplication::SetWindowProperties(WindowProperties const& properties)
{
    mgImplementation::SetWindowProperties(properties);
}

bool RealtimeApplication::OkayMessageBox(std::string const& title, std::string const& message)
{
    return mgImplementation::ModalMessageBox(title, message, "Okay", "");
}

bool RealtimeApplication::OkayCancelMessageBox(std::string const& title, std::string const& message)
{
    return mgImplementation::ModalMessageBox(title, message, "Okay", "Cancel");
}

bool RealtimeApplication::OpenFileDialog(std::string& file, std::string const&)
{
    return mgImplementation::ModalOpenFileDialog(file);
}

bool RealtimeApplication::SaveFileDialog(std::string& file, std::string const&)
{
    return mgImplementation::ModalSaveFileDialog(file);
}
} // namespace MapleGrove::Application
