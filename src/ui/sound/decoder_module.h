#pragma once
#include "ui/sound/pcm_source.h"

#include <memory>

// A source for a file libsndfile does not read, from the multimedia decoder in the decoder module
// (libzorvik-sound-decoder.so beside this module), which is opened at the first such file: it alone
// links Qt Multimedia and starts GStreamer. Nothing when the module cannot be opened (stderr then
// gets the loader's reason, once) or the decoder cannot work at all. `changed` as in CreatePcmDecoder.
std::unique_ptr<PcmSource> openFallbackDecoder(const QString& path, std::function<void()> changed);
