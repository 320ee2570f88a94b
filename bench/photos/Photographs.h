// The photographs the remover is judged on: pictures from the stellarium-data
// package (its nebulae/default folder), chosen to cover what a user hands a
// star remover, each with a few objects labelled by hand that are not stars
// and must stay. Positions are in the picture as a viewer shows it (x to the
// right, y down from the top row), radius of the object's core in pixels.
#pragma once

#include <array>

namespace kv::bench {

// One hand-placed object; the photo bench turns y into a plane row as height - 1 - y, so on a
// 1000-row picture y 595 becomes row 404.
struct PictureLabel {
    // The radius sets the core disk and the ring that KeptShare compares with it: radius 12 gives
    // a ring from 24 to 36 px. Entries with radius 0 or less are passed over.
    double x, y, radius;
    // Printed beside the figures for the label.
    const char* what;
};

// One picture to judge: the photo bench converts it to a 16-bit TIFF, runs the remover on it, then
// checks its stars gone and each label's kept share against 90 %.
struct Photograph {
    // A name relative to kStellariumFolder; the result, when asked to be kept, is written under
    // the same name with .result.tif added.
    const char* file; // in kStellariumFolder
    // Printed with the picture's size and figures; pictures named on the command line carry a
    // fixed text here.
    const char* why;  // what it tests
    // Aggregate initialisation leaves the entries after the listed ones value-initialised, with
    // radius 0, so a picture may list up to five objects, and one given {} is judged on its stars
    // alone.
    std::array<PictureLabel, 5> labels; // unused entries have radius 0
};

// Joined with each file name as a filesystem path; the picture is read from there by an external
// conversion command, whose failure ends the judging of that picture.
inline constexpr const char* kStellariumFolder = "/usr/share/stellarium/nebulae/default/";

// Judged in this order unless pictures are named on the command line; a picture here that cannot
// be judged makes the bench return 1, while any missed target makes it return 2.
inline constexpr Photograph kPhotographs[] = {
    {"m51-vasey.png",
     "a large face-on spiral with a bright companion, stars on its arms, small galaxies around",
     {{{520, 595, 12, "spiral's core"},
       {515, 383, 12, "companion galaxy's core"},
       {290, 412, 4, "small round galaxy"},
       {690, 250, 3, "small edge-on galaxy"}}}},
    {"hercules_cluster.png",
     "a galaxy cluster: many small galaxies of every shape beside stars with spikes",
     {{{825, 383, 8, "giant elliptical"},
       {543, 355, 5, "elliptical"},
       {420, 155, 6, "round galaxy"},
       {278, 720, 5, "small spiral"},
       {460, 243, 3, "small galaxy, a few PSF widths across"}}}},
    {"coma_cluster.png",
     "a galaxy cluster under bright saturated stars with long spikes and halos",
     {{{398, 492, 6, "giant elliptical"},
       {515, 520, 6, "second giant elliptical"},
       {128, 577, 6, "face-on spiral"},
       {960, 942, 5, "inclined galaxy"},
       {434, 243, 3, "small galaxy"}}}},
    {"m33.png",
     "a large, loose spiral: its core, star-forming knots and a field of stars on its disk",
     {{{520, 495, 8, "galaxy's core"},
       {368, 504, 4, "bright HII region (knot)"},
       {543, 452, 3, "small HII knot"}}}},
    {"m78.png",
     "reflection nebulae with dark lanes and a dense, faint star field",
     {{{250, 265, 10, "reflection nebula's bright core"},
       {193, 133, 6, "northern reflection nebula"},
       {342, 428, 4, "orange knot in the dark lane"}}}},
    {"m8.png",
     "an emission nebula with bright clusters of stars on it and a smaller nebula beside",
     {{{745, 615, 10, "brightest part of the nebula"},
       {150, 350, 12, "small emission nebula to the west"}}}},
    {"ic1396.png",
     "an emission nebula filling the frame, dark globules with bright rims, a dense star field",
     {{{603, 483, 3, "bright rim of a globule"},
       {340, 420, 15, "bright patch of nebula"}}}},
    {"m31.png",
     "a large inclined spiral with a saturated core and two companions, one of them compact and nearly as sharp as a star",
     {{{519, 478, 15, "spiral's saturated core"},
       {527, 622, 5, "compact elliptical companion"},
       {666, 317, 4, "dwarf elliptical companion's nucleus"},
       {680, 655, 5, "blue star cloud in the arm"}}}},
    {"perseus_cluster.png",
     "a galaxy cluster in a dense star field: round ellipticals a few PSF widths across among stars of like brightness",
     {{{138, 576, 4, "central giant galaxy"},
       {261, 607, 4, "giant elliptical"},
       {111, 500, 4, "elliptical"},
       {234, 395, 3, "small inclined galaxy"},
       {202, 475, 3, "small elliptical"}}}},
    {"n7318-vasey.png",
     "a compact group: colliding galaxies with two cores side by side, stars in front of their disks",
     {{{177, 180, 4, "barred spiral's core"},
       {266, 230, 4, "first core of the colliding pair"},
       {295, 233, 4, "second core of the colliding pair"},
       {379, 338, 4, "elliptical's core"},
       {178, 319, 8, "diffuse core of the nearer spiral"}}}},
    {"m27dumont.png",
     "a planetary nebula under a dense star field, the picture's white point below full scale (250 to 252 of 255)",
     {{{306, 276, 5, "bright ridge in the southern lobe"},
       {354, 297, 5, "pink patch at the lobe's edge"},
       {115, 185, 4, "red filament on the rim"}}}},
    {"m57dumont.png",
     "a small planetary nebula on a sky the stretch has clipped to black, stars on its ring and inside it",
     {{{132, 88, 5, "brightest arc of the ring's northern rim"},
       {108, 156, 5, "southern rim"},
       {140, 164, 5, "red south-eastern rim"}}}},
    {"n4565.png",
     "an edge-on spiral: a thin dusty disk and a bulge, a small inclined companion and a faint small galaxy",
     {{{193, 223, 8, "bulge beside the dust lane"},
       {471, 449, 6, "inclined companion galaxy"},
       {192, 63, 3, "faint small galaxy"}}}},
    {"fornax_cluster.png",
     "a galaxy cluster under a dense field of faint stars, its brightest stars clipped, wide and spiked",
     {{{429, 568, 8, "central giant elliptical"},
       {390, 636, 8, "elliptical beside it"},
       {629, 335, 6, "oval galaxy"},
       {620, 493, 3, "small edge-on galaxy"},
       {905, 908, 5, "barred spiral's core"}}}},
    {"n7789-vasey.png",
     "a rich open cluster on a dark sky: hundreds of faint stars a few PSF widths apart, nothing else",
     {}},
    {"n3079-vasey.png",
     "an edge-on spiral and small galaxies on a sky clipped near black, speckled with noise and faint stars",
     {{{442, 401, 8, "edge-on spiral's core"},
       {464, 295, 3, "small edge-on galaxy north of the disk"},
       {798, 408, 5, "small spiral to the east"},
       {841, 771, 5, "elliptical at the lower right"}}}},
};

} // namespace kv::bench
