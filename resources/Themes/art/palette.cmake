# The skin's colours, shared by every SVG template in this folder
# (written there as @C_NAME@). Change a colour here and the build renders
# every picture that uses it again.

# Window chrome: the dark slate shell around the light content area.
set(C_TITLE      "#24303c")  # title bar, top border
set(C_TOOL       "#2d3a47")  # tool strip and menu bar
set(C_TOOL_TOP   "#36444f")  # highlight row at the top of the tool strip
set(C_TOOL_EDGE  "#1c252e")  # shadow row under the tool strip
set(C_FRAME      "#24303c")  # status strip and the borders beside the content
set(C_CLIENT     "#eef1f4")  # content area

# Text and glyphs on the dark strips.
set(C_ON_DARK        "#c7d0da")
set(C_ON_DARK_STRONG "#ffffff")
set(C_CHIP           "#35434f")  # resting title-bar button
set(C_CHIP_HOVER     "#4a5b6b")
set(C_HOVER          "#3c4b5a")  # hovered tool-strip button
set(C_PRESSED        "#1c252e")
set(C_DANGER         "#e0524a")  # close button under the pointer
set(C_DANGER_PRESSED "#b63c35")

# The one accent: export button, selection, the main histogram segment.
set(C_ACCENT         "#2f80ed")
set(C_ACCENT_HOVER   "#4892f2")
set(C_ACCENT_PRESSED "#1f66c7")
set(C_ACCENT_DEEP    "#1a57b3")

# Kinds of content, as in the capacity histogram and its legend.
set(C_AUDIO     "${C_ACCENT}")
set(C_VIDEO     "#e07a5f")
set(C_PHOTO     "#4fae85")
set(C_OTHERS    "#e2b04a")
set(C_AVAILABLE "#d8dee5")

# Line icons and illustrations on the light content area.
set(C_INK       "#3b4754")
set(C_INK_SOFT  "#8593a1")
set(C_PAPER     "#fbfcfd")
set(C_LINE      "#d3dae2")
# The audio accent in the small icons: deeper than C_AUDIO so that it still
# shows on a selected (accent blue) row of the tree or a list.
set(C_AUDIO_INK "#1b4f9e")
