#pragma once

#include <string>

/// Opens a source (a URL or playlist text) on the movie engine's file input and reads it as the engine's players do:
/// every frame, then again from the middle, then what the decoders hold back. The input may read through no protocol
/// but those in which the fuzz targets hand over their bytes, so nothing that a source names reaches the network or
/// a file.
void readMovieThrough(const std::string& source);
