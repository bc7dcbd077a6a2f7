<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ElementListViewItem</name>
    <message><source>Hide</source><translation>Hide</translation></message>
    <message><source>Show</source><translation>Show</translation></message>
    <message><source>Lock</source><translation>Lock</translation></message>
    <message><source>Unlock</source><translation>Unlock</translation></message>
    <message><source>Name cannot be same.</source><translation>Another element already has this name.</translation></message>
</context>
<context>
    <name>LayerListViewItem</name>
    <message><source>Show on the canvas</source><translation>Show on the canvas</translation></message>
    <message><source>Name cannot be same.</source><translation>Another layer already has this name.</translation></message>
</context>
<context>
    <name>LayerListWidget</name>
    <message><source>layers</source><translation>Layers</translation></message>
    <message><source>Add layer</source><translation>Add Layer</translation></message>
</context>
<context>
    <name>LayerListView</name>
    <message><source>visible</source><translation>Visible When Played</translation></message>
    <message><source>show</source><translation>Shown</translation></message>
    <message><source>hide</source><translation>Hidden</translation></message>
    <message><source>Add layer</source><translation>Add Layer</translation></message>
    <message><source>Cut layer</source><translation>Cut Layer</translation></message>
    <message><source>Copy layer</source><translation>Copy Layer</translation></message>
    <message><source>Paste</source><translation>Paste</translation></message>
    <message><source>Delete layer</source><translation>Delete Layer</translation></message>
    <message><source>Layer order</source><translation>Arrange</translation></message>
    <message><source>Move up</source><translation>Bring Forward</translation></message>
    <message><source>Move down</source><translation>Send Backward</translation></message>
    <message><source>Move top</source><translation>Bring to Front</translation></message>
    <message><source>Move bottom</source><translation>Send to Back</translation></message>
    <message><source>Hide other layers</source><translation>Hide Other Layers</translation></message>
    <message><source>show other layers</source><translation>Show Other Layers</translation></message>
    <message><source>rename</source><translation>Rename</translation></message>
    <message><source>The number of layers allowed by the page is exceeded.</source><translation>A page can have at most 20 layers.</translation></message>
    <message><source>can not cut the basic layer.</source><translation>The base layer cannot be cut.</translation></message>
    <message><source>can not delete the basic layer.</source><translation>The base layer cannot be deleted.</translation></message>
    <message><source>Layer</source><translation>Delete Layers</translation></message>
    <message><source>Are you sure you want to delete the selected layer?</source><translation>Delete the selected layers and everything on them?</translation></message>
</context>
</TS>
