#pragma once
// Reading coastline polygons from a TopoJSON topology (quantised or not), as the public land
// data sets are published, and reading a data file that may be gzip-compressed.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nv7pack/lib/land_raster.h"

namespace nv7::pack {

// The rings (outer rings and holes alike) of every Polygon and MultiPolygon of the named object
// of the topology. False, with a reason in `error`, when the text is not such a topology or an
// arc reference points outside the arcs.
bool ReadTopoJsonRings(std::string_view json, std::string_view objectName,
                       std::vector<GeoRing>& rings, std::string& error);

// A whole file, inflated when it is gzip-compressed (a plain file is read as it is).
bool ReadMaybeCompressedFile(const std::filesystem::path& path, std::string& out);

}  // namespace nv7::pack
