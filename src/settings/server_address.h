#pragma once

class SettingsWindow;

// Stores the typed server address and port when they changed; false when they could not be stored
// (the user has then been told why).
bool storeServerAddress(SettingsWindow& form);
