#pragma once
// The image writers of the generator.

namespace Content
{
class Output;

// "interface_sheet", "game_icons_sheet" and "alpha_notice_sheet" with their textures.
void WriteSpriteSheets(Output& output);

// The title picture, the name prompt, the maker's logo, the life icons, the colour tables, the track picture
// and the particle texture.
void WritePictures(Output& output);
} // namespace Content
