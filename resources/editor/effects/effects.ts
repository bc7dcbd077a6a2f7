<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>EffectListViewItem</name>
    <message><source>%1 times</source><translation>%1 times</translation></message>
</context>
<context>
    <name>PullEffectLibraryTask</name>
    <message><source>Failed to pull.</source><translation>The effect library could not be loaded from the platform.</translation></message>
</context>
<context>
    <name>PushEffectLibraryTask</name>
    <message><source>Failed to push.</source><translation>The effect library could not be saved to the platform.</translation></message>
    <message><source>Exist latest version.</source><translation>Someone has saved a newer version of the library.</translation></message>
    <message><source>The courseware is editing by an other editor, can&apos;t save.</source><translation>Another editor is working on the library, so it cannot be saved.</translation></message>
</context>
</TS>
