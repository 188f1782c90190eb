#pragma once

class TForm3;

// Stores the typed server address and port when they changed; false when they could not be stored
// (the user has then been told why).
bool storeServerAddress(TForm3& form);
