<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="券商名称不正确">
        <source>券商名称不正确</source>
        <translation>Incorrect broker name</translation>
    </message>
    <message id="您输入的席位号非法，请重新输入。">
        <source>您输入的席位号非法，请重新输入。</source>
        <translation>The seat number you entered is invalid. Please enter it again.</translation>
    </message>
    <message id="您的第一个席位号大于第二个席位号。">
        <source>您的第一个席位号大于第二个席位号。</source>
        <translation>Your first seat number is greater than the second.</translation>
    </message>
    <message id="您的第一个席位号为空。">
        <source>您的第一个席位号为空。</source>
        <translation>Your first seat number is empty.</translation>
    </message>
    <message id="设置列表中已有重复对象。">
        <source>设置列表中已有重复对象。</source>
        <translation>The list already holds this target.</translation>
    </message>
    <message id="样式设置">
        <source>样式设置</source>
        <translation>Style settings</translation>
    </message>
    <message id="券商名称">
        <source>券商名称</source>
        <translation>Broker name</translation>
    </message>
    <message id="席位号">
        <source>席位号</source>
        <translation>Seat number</translation>
    </message>
    <message id="加粗">
        <source>加粗</source>
        <translation>Bold</translation>
    </message>
    <message id="边框">
        <source>边框</source>
        <translation>Border</translation>
    </message>
    <message id="底色">
        <source>底色</source>
        <translation>Background</translation>
    </message>
    <message id="字色">
        <source>字色</source>
        <translation>Text colour</translation>
    </message>
    <message id="预览">
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message id="重置">
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message id="设置对象">
        <source>设置对象</source>
        <translation>Target</translation>
    </message>
    <message id="样式">
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message id="警告">
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message id="删除确认">
        <source>删除确认</source>
        <translation>Confirm deletion</translation>
    </message>
    <message id="您确定要将该设置删除吗?">
        <source>您确定要将该设置删除吗?</source>
        <translation>Are you sure you want to delete this setting?</translation>
    </message>
    <message id="券商简称">
        <source>券商简称</source>
        <translation>Broker short name</translation>
    </message>
    <message id="经纪买盘">
        <source>经纪买盘</source>
        <translation>Broker bids</translation>
    </message>
    <message id="经纪卖盘">
        <source>经纪卖盘</source>
        <translation>Broker offers</translation>
    </message>
    <message id="所选席位在各证券经纪队列中的位置将在此列出">
        <source>所选席位在各证券经纪队列中的位置将在此列出</source>
        <translation>Where the chosen seat stands in the broker queues will be listed here</translation>
    </message>
</context>
</TS>
