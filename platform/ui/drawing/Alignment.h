#pragma once

// How a text sits in its rectangle.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
