#pragma once
// How the well structure diagram is dressed: as the plain working drawing,
// or for a report, with a title block, a key to the drilling fluid track,
// true depths in the depth legend, a white halo behind every text and the
// well's name as the image's title.

namespace well {

enum class DiagramStyle { plain, report };

}  // namespace well
