/*
 * Forwards each RealtimeApplication call to the platform functions in mgImplementation. Open, Run,
 * Close and the menu and dialog calls pass along the handler given at construction, which receives
 * the window's events and menu choices. The title, window properties and status calls go without
 * it.
 */
#include "maple_grove/application/mg_realtime_application.hpp"

#include "maple_grove/application/implementation/mgi_dialog_model.hpp"
#include "maple_grove/application/implementation/mgi_menu_model.hpp"
#include "maple_grove/application/mg_application_status.hpp"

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

void RealtimeApplication::SetWindowMenu(ApplicationMenu const& menu)
{
    // The handler goes along with the menu so that a chosen item can reach it as OnMenuAction.
    mgImplementation::SetWindowMenu(menu, mApplicationHandler);
}

void RealtimeApplication::SetContextMenu(ApplicationMenu const& menu)
{
    mgImplementation::SetContextMenu(menu, mApplicationHandler);
}

void RealtimeApplication::SetWindowStatus(ApplicationStatus const& status)
{
    mgImplementation::SetWindowStatus(status);
}

void RealtimeApplication::OpenDialog(ApplicationDialog const& dialog)
{
    // Only the dialog's identifier is passed on.
    mgImplementation::OpenDialog(dialog.GetIdentifier(), mApplicationHandler);
}

void RealtimeApplication::CloseDialog(ApplicationDialog const& dialog)
{
    mgImplementation::CloseDialog(dialog.GetIdentifier(), mApplicationHandler);
}

bool RealtimeApplication::OkayMessageBox(std::string const& title, std::string const& message)
{
    // An empty cancel text asks for a box with the okay button alone.
    return mgImplementation::ModalMessageBox(title, message, "Okay", "");
}

bool RealtimeApplication::OkayCancelMessageBox(std::string const& title, std::string const& message)
{
    return mgImplementation::ModalMessageBox(title, message, "Okay", "Cancel");
}

bool RealtimeApplication::OpenFileDialog(std::string& file, std::string const&)
{
    // The filter argument is unnamed and dropped here; file, passed by reference, is both where
    // the panel starts and the result.
    return mgImplementation::ModalOpenFileDialog(file);
}

bool RealtimeApplication::SaveFileDialog(std::string& file, std::string const&)
{
    return mgImplementation::ModalSaveFileDialog(file);
}
} // namespace MapleGrove::Application
