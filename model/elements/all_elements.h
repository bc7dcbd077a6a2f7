#pragma once

// Every built-in element kind, for code that deals with all of them.

#include "model/elements/element_audio.h"
#include "model/elements/element_check_box.h"
#include "model/elements/element_choice_exercise.h"
#include "model/elements/element_dynamic_panel.h"
#include "model/elements/element_exercise.h"
#include "model/elements/element_group.h"
#include "model/elements/element_input_text.h"
#include "model/elements/element_line_base.h"
#include "model/elements/element_oral_control.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_radio_button.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_summary_control.h"
#include "model/elements/element_table.h"
#include "model/elements/element_text.h"
#include "model/elements/element_video.h"
#include "model/elements/element_video_surface.h"
#include "model/elements/element_white_board.h"
#include "model/elements/element_widget.h"
#include "model/elements/element_wordpad.h"
