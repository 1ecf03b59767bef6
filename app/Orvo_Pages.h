#pragma once
// The pages of this edition: the main window's data pages by page code and the settings pages.
// Each module that brings a page registers it here (see README, "Pages of the main window and
// of the settings").

class tDLLController;

// Registers the pages; the main configuration is open. plugins: the loaded plug-ins (the debug
// settings list them).
void RegisterOrvoPages(const tDLLController *plugins);
