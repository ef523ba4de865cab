#!/usr/bin/env python3
"""Writes content/scenes/GamePlay.json, the road scene.

A developer tool: the generated JSON is the content and is committed; edit this
script and run it again rather than editing the large file by hand.

    python3 tools/make_gameplay_scene.py
"""

import json
import pathlib

REPO = pathlib.Path(__file__).resolve().parent.parent
OUT = REPO / "content" / "scenes" / "GamePlay.json"

LEVEL_COUNT = 20
OBJECTIVE_PANELS = 10
VOICE_COUNT = 32
CAPTION_COUNT = 17
ENV_COUNT = 8

DIRECTOR = "/Level_Director:GameManager"
RESULTS = "/Result_Screens:GP_Manager"


def obj(name, components=None, children=None, active=True, **extra):
    node = {"name": name}
    if not active:
        node["active"] = False
    node.update(extra)
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    return node


def comp(type_name, enabled=True, **fields):
    entry = {"type": type_name}
    if not enabled:
        entry["enabled"] = False
    if fields:
        entry["fields"] = fields
    return entry


def call(target, method, arg=None):
    binding = {"target": target, "method": method}
    if arg is not None:
        binding["arg"] = arg
    return binding


def button(name, target, method, arg=None, active=True):
    return obj(name, [comp("Image"), comp("Button", onClick=[call(target, method, arg)])],
               active=active)


def body(kinematic):
    # Placeholder machines have nothing to stand on yet: no gravity.
    return comp("Rigidbody", isKinematic=kinematic, useGravity=False)


# Level groups, one per road level (named from 1, as the levels are shown).
# They hold the level's own objects; the machines and tasks come with them.
# The machine each first-mode level is played with, as a template.
MACHINES = {0: "machines/backhoe", 1: "machines/crane", 2: "machines/dump_truck",
            3: "machines/excavator"}


def level_group(level):
    children = []
    if level in MACHINES:
        children.append({"template": MACHINES[level]})
    if level == 0:
        children.append(obj("Worker"))
    if level == 10:
        children += [obj("Stone_1"), obj("Stone_2")]
    if level == 11:
        children += [
            obj("Con_Box", [body(True)]),
            obj("Drill_Site"),  # shot 3: hidden while the cinematic films the site
            obj("Drill_Rig", children=[
                obj("Drill_Parts", children=[
                    obj("Drill_Bit_%d" % i, [comp("RotateGameObject", enabled=False)])
                    for i in (1, 2, 3)
                ]),
            ]),
        ]
    if level == 13:
        children.append(obj("Road_Roller", [body(True)]))
    if level == 14:
        children.append(obj("Water_Truck", [body(False)]))
    if level == 15:
        children += [obj("Mixer_Truck", [body(False)]), obj("Cement_Load", active=False)]
    if level == 16:
        children.append(obj("Road_Roller_17", active=False))
    if level == 17:
        children += [obj("Lvl_18_%d" % i, active=False) for i in range(4)]
    if level == 19:
        children += [obj("Level_20_Crane", active=False), obj("Level_20_Road")]
    return obj("Level_%d" % (level + 1), children=children, active=False)


def level_path(level, name):
    return "/Levels/Level_%d/%s" % (level + 1, name)


def environments():
    city = obj("Main_City", active=False)
    # Variants 0-4 stand in the off-road scene by default; the levels that
    # need 5-7 show them.
    off_road = obj("Off_Road", active=False, children=[
        obj("Env_%d" % i, active=i < 5) for i in range(ENV_COUNT)
    ])
    return city, off_road


def cinematics():
    """Opening shots; the skip routine hides every child of this parent."""
    return obj("Cinematics", children=[
        obj("Level_11_Start_Animation", active=False, children=[
            obj("Camera_Animation", active=False),
            obj("Helicopter_Animation", active=False),
        ]),
        obj("Level_12_Shot_0", active=False),
        obj("Level_12_Shot_1", active=False),
        obj("Level_12_Shot_2", active=False),
        obj("Level_12_Shot_4", active=False),
        obj("Level_12_Shot_5", active=False),
        obj("Level_14_Start_aniamtion_", active=False),
        obj("Level_15_Start_aniamtion_", active=False),
        obj("Level_16_Start_aniamtion_", active=False),
        obj("Level_17_Starting_Animation", active=False),
        obj("Level_18_Starting_Animation", active=False),
    ])


def end_cinematics():
    """Shots the level tasks play when a level is won."""
    names = ["Level_11_End", "Level_11_end_Camera", "Level_11_machine", "Machines__End",
             "Level_13_end_Animation", "Level_14_End_Animation", "Level_15_End_aniamtion_",
             "Level_20_Ending_Animation", "Level__12_End_Animation_0"]
    names += ["Level__End_Animation_%d" % i for i in range(4)]
    return obj("End_Cinematics", children=[obj(n, active=False) for n in names])


def road_stages():
    names = ["Original_Road", "Break_Road", "Clear_Road", "Roller_Roadd", "Water_Road",
             "Truck_Road", "Black_Road"]
    return obj("Road_Stages", children=[obj(n) for n in names])


def cameras():
    return obj("Cameras", children=[
        obj("Driving_Camera", [comp("Camera"), comp("DrivingCamera")]),
        obj("CutScene_Camera", [comp("Camera")], active=False),
    ])


def objective_panel(index):
    method = "Objective_P1_ok" if index == 0 else "Objective_OK_ForAll"
    return obj("Objective_Panel_%d" % (index + 1), [comp("Image")], active=False, children=[
        obj("Objective_Text", [comp("Text", text="Objective of level %d" % (index + 1))]),
        button("OK", DIRECTOR, method),
    ])


def result_panel(name, buttons):
    return obj(name, [comp("Image")], active=False, children=buttons)


def home():
    return button("Home", RESULTS, "GamePlayFun", "Home")


def restart():
    return button("Restart", RESULTS, "GamePlayFun", "Restart")


def canvas():
    second_mode_button = lambda name, arg: button(name, DIRECTOR, "Drill__Skip", arg, active=False)
    hint = lambda name, method: obj(name, [comp("Image")], active=False, children=[
        button("Got_It", DIRECTOR, method)])
    return obj("Canvas", children=[
        obj("Driving_Controls", [
            comp("DrivingControls"),
            comp("MobileControlSelector",
                 touchButtons="/Canvas/Driving_Controls/Touch_Buttons",
                 steeringWheel="/Canvas/Driving_Controls/Steering_Wheel"),
        ], children=[obj("Touch_Buttons"), obj("Steering_Wheel", active=False)]),
        obj("Timer_Label", [comp("Text", text="08:00")]),
        button("Pause_Btn", RESULTS, "PauseFun"),
        button("Horn_Btn", DIRECTOR, "Horn"),
        button("Change_Control_Btn", DIRECTOR, "ChangeCont"),
        button("Question_Btn", RESULTS, "Ques_Panel_On"),
        button("Skip_Btn", DIRECTOR, "Skip", "skip"),
        second_mode_button("Drill_Btn", "drill"),
        second_mode_button("Cement_Btn", "Cement"),
        second_mode_button("Water_Btn", "Water"),
        obj("Mud_Slider", [comp("Slider", minValue=0, maxValue=26)], active=False),
        obj("Mixer_Slider", [comp("Slider", minValue=0, maxValue=26)], active=False),
        obj("Mud_Slider_1", [comp("Slider", minValue=0, maxValue=26)], active=False),
        hint("Drill_Down_Msg", "Drill_Btn"),
        hint("Exacavator_Down_Msg", "Exacavator_Btn"),
        obj("F1_Dumper_Finger", [comp("Image")], active=False),
        obj("F2_Dumper_Finger", [comp("Image")], active=False),
        obj("Objective_Panels", children=[objective_panel(i) for i in range(OBJECTIVE_PANELS)]),
        obj("Captions", children=[
            obj("Caption_%d" % i, [comp("Image", sprite="caption_%d" % i)], active=False)
            for i in range(CAPTION_COUNT)
        ]),
        result_panel("Pause_Panel", [
            button("Resume", RESULTS, "GamePlayFun", "Resume"), restart(), home()]),
        result_panel("Complete_Panel", [
            button("Next", RESULTS, "Next"), restart(), home(),
            button("Promo_D", RESULTS, "OpenPromoD"), button("Promo_E", RESULTS, "OpenPromoE")]),
        result_panel("Failed_Panel", [restart(), home()]),
        result_panel("Ques_Panel", [button("Close", RESULTS, "Ques_Panel_Off")]),
        # Last, so it covers everything else on screen.
        obj("Black_Panel", [comp("Image", color=[0, 0, 0, 1])], active=False),
    ])


def audio():
    voices = [obj("Voice_%d" % i, [comp("AudioSource", clip="voice_%d" % i, playOnAwake=False)])
              for i in range(VOICE_COUNT)]
    music = [obj(name, [comp("AudioSource", clip=clip, loop=True, playOnAwake=False)])
             for name, clip in (("Music_City", "music_city"), ("Music_Off_Road", "music_off_road"))]
    horn = obj("Horn", [comp("AudioSource", clip="horn", playOnAwake=False)])
    return obj("Audio", children=voices + music + [horn])


def director():
    voice = lambda i: "/Audio/Voice_%d" % i
    ui = lambda name: "/Canvas/" + name
    cine = lambda name: "/Cinematics/" + name
    end = lambda name: "/End_Cinematics/" + name
    stage = lambda name: "/Road_Stages/" + name
    fields = {
        "Levels": "Road levels",
        "levels": ["/Levels/Level_%d" % (i + 1) for i in range(LEVEL_COUNT)],
        "L5_slidr": ui("Mud_Slider"),
        "m_timerLabel": ui("Timer_Label"),
        "s_minutes": [],
        "s_second": [],
        "m_startTimer": False,
        "Objective_Panel": [ui("Objective_Panels/Objective_Panel_%d" % (i + 1))
                            for i in range(OBJECTIVE_PANELS)],
        "rcc_c": "/Cameras/Driving_Camera",
        "CutScene_C": "/Cameras/CutScene_Camera",
        "rcc_canvs": ui("Driving_Controls"),
        "Worker": level_path(0, "Worker"),
        "All_Envirmnt": ["/Main_City", "/Off_Road"],
        "Original_Road": stage("Original_Road"),
        "Break_Road": stage("Break_Road"),
        "Clear_Road": stage("Clear_Road"),
        "Roller_Roadd": stage("Roller_Roadd"),
        "Water_Road": stage("Water_Road"),
        "Truck_Road": stage("Truck_Road"),
        "Black_Road": stage("Black_Road"),
        "Road_roller_17": level_path(16, "Road_Roller_17"),
        "Skip_Btn": ui("Skip_Btn"),
        "Cement_Material_btn": ui("Cement_Btn"),
        "Cement_materail": level_path(15, "Cement_Load"),
        "Mixer_truck_lv_16": level_path(15, "Mixer_Truck"),
        "Water_truck_lv_15": ui("Water_Btn"),
        # The crane's and the truck's control panels come with their machines.
        "Crane_Control_L2": level_path(1, "Crane/ControlPanel"),
        "Truck_Control_L3": level_path(2, "DumpTruck/ControlPanel"),
        "Mud_Sliderrrrr": ui("Mud_Slider"),
        "Mixer_Sliderrrrr": ui("Mixer_Slider"),
        "Drill_Down_Msg": ui("Drill_Down_Msg"),
        "Exacavator_Down_Msg": ui("Exacavator_Down_Msg"),
        "F1_Dumper_Finger": ui("F1_Dumper_Finger"),
        "F2_Dumper_Finger": ui("F2_Dumper_Finger"),
        "Black_Panel": ui("Black_Panel"),
        "Con_Box": level_path(11, "Con_Box"),
        "Road_Roller": level_path(13, "Road_Roller"),
        "Mud_Sliderrrrr_1": ui("Mud_Slider_1"),
        "Drill_lvl_12": ui("Drill_Btn"),
        "Water_truck_lvl_15": level_path(14, "Water_Truck"),
        "Level_11_Start_Animation": cine("Level_11_Start_Animation"),
        "Level_11_Camera_Animation": cine("Level_11_Start_Animation/Camera_Animation"),
        "Level_11_Helicopter_Animation": cine("Level_11_Start_Animation/Helicopter_Animation"),
        "Level_11_End": end("Level_11_End"),
        "Level_11_end_Camera": end("Level_11_end_Camera"),
        "Level_11_machine": end("Level_11_machine"),
        "Machines__End": end("Machines__End"),
        "Level_13_end_Animation": end("Level_13_end_Animation"),
        "Level_14_Start_aniamtion_": cine("Level_14_Start_aniamtion_"),
        "Level_14_End_Animation": end("Level_14_End_Animation"),
        "Level_15_Start_aniamtion_": cine("Level_15_Start_aniamtion_"),
        "Level_15_End_aniamtion_": end("Level_15_End_aniamtion_"),
        "Level_16_Start_aniamtion_": cine("Level_16_Start_aniamtion_"),
        "Level_17_Starting_Animation": cine("Level_17_Starting_Animation"),
        "Level_18_Starting_Animation": cine("Level_18_Starting_Animation"),
        "Level_20_Ending_Animation": end("Level_20_Ending_Animation"),
        "Level_12_Start_Animation": [
            cine("Level_12_Shot_0"), cine("Level_12_Shot_1"), cine("Level_12_Shot_2"),
            level_path(11, "Drill_Site"), cine("Level_12_Shot_4"), cine("Level_12_Shot_5")],
        "Level__12_End_Animation": [end("Level__12_End_Animation_0")],
        "Level__End_Animation": [end("Level__End_Animation_%d" % i) for i in range(4)],
        "Env_object": ["/Off_Road/Env_%d" % i for i in range(ENV_COUNT)],
        "Stone_lvl_1": [level_path(10, "Stone_1"), level_path(10, "Stone_2")],
        "Lvl_18": [level_path(17, "Lvl_18_%d" % i) for i in range(4)],
        "Level_20_": [level_path(19, "Level_20_Crane"), level_path(19, "Level_20_Road")],
        "levelWise": [voice(i) for i in range(VOICE_COUNT)],
        "Level_wise_image_text": [ui("Captions/Caption_%d" % i) for i in range(CAPTION_COUNT)],
        "Main_City": "/Main_City",
        "Off_Road": "/Off_Road",
        "Animation": [],
        "Animation_num": ["/Cinematics"],
        "Gp_Music": ["/Audio/Music_City", "/Audio/Music_Off_Road"],
        "Skyboxes": ["Sky_Clear_Day", "Sky_Overcast"],
        "Drill_num": [level_path(11, "Drill_Rig/Drill_Parts")],
        "Drill_": [],
        "horn": "/Audio/Horn",
    }
    return obj("Level_Director", [comp("GameManager", **fields)])


def result_screens():
    return obj("Result_Screens", [comp(
        "GP_Manager",
        Complete_Panel="/Canvas/Complete_Panel",
        Pause_Panel="/Canvas/Pause_Panel",
        Failed_Panel="/Canvas/Failed_Panel",
        Ques_Panel="/Canvas/Ques_Panel",
        PromoD_Url="https://roadworks.example/promo/tower-crane",
        PromoE_Url="https://roadworks.example/promo/city-bus",
    )])


def scene():
    city, off_road = environments()
    return {
        "scene": "GamePlay",
        "objects": [
            director(),
            result_screens(),
            obj("Levels", children=[level_group(i) for i in range(LEVEL_COUNT)]),
            city,
            off_road,
            cinematics(),
            end_cinematics(),
            road_stages(),
            cameras(),
            canvas(),
            audio(),
        ],
    }


def main():
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(json.dumps(scene(), indent=2) + "\n")
    print("wrote", OUT.relative_to(REPO))


if __name__ == "__main__":
    main()
