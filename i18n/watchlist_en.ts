<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="未知股票">
        <source>未知股票</source>
        <translation>Unknown stock</translation>
    </message>
    <message id="删除失效的股票">
        <source>删除失效的股票</source>
        <translation>Delete invalid stocks</translation>
    </message>
    <message id="智能排序下，不支持跨市场自定义排序。是否关闭智能排序？">
        <source>智能排序下，不支持跨市场自定义排序。是否关闭智能排序？</source>
        <translation>Custom order across markets is not possible under smart sort. Turn smart sort off?</translation>
    </message>
    <message id="置顶操作将在恢复默认排序之后生效">
        <source>置顶操作将在恢复默认排序之后生效</source>
        <translation>Moving to the top takes effect once the default order is restored</translation>
    </message>
    <message id="置底操作将在恢复默认排序之后生效">
        <source>置底操作将在恢复默认排序之后生效</source>
        <translation>Moving to the bottom takes effect once the default order is restored</translation>
    </message>
    <message id="仅在默认状态下，支持自定义排序。是否恢复为默认排序？">
        <source>仅在默认状态下，支持自定义排序。是否恢复为默认排序？</source>
        <translation>Custom order is only possible in the default order. Restore the default order?</translation>
    </message>
    <message id="恢复">
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message id="新建分组">
        <source>新建分组</source>
        <translation>New group</translation>
    </message>
    <message id="重命名">
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message id="请输入新建分组名称：">
        <source>请输入新建分组名称：</source>
        <translation>Name of the new group:</translation>
    </message>
    <message id="请输入分组新名称：">
        <source>请输入分组新名称：</source>
        <translation>New name of the group:</translation>
    </message>
    <message id="最多5个汉字/10个字符">
        <source>最多5个汉字/10个字符</source>
        <translation>Up to 5 Chinese characters or 10 letters</translation>
    </message>
    <message id="分组名称不能超过5个汉字/10个字符">
        <source>分组名称不能超过5个汉字/10个字符</source>
        <translation>A group name can have at most 5 Chinese characters or 10 letters</translation>
    </message>
    <message id="该分组已存在，请重新输入">
        <source>该分组已存在，请重新输入</source>
        <translation>This group already exists; please enter another name</translation>
    </message>
    <message id="请选择删除的分组：">
        <source>请选择删除的分组：</source>
        <translation>Delete from the groups:</translation>
    </message>
    <message id="请选择移动的分组：">
        <source>请选择移动的分组：</source>
        <translation>Move to the groups:</translation>
    </message>
    <message id="请选择复制的分组：">
        <source>请选择复制的分组：</source>
        <translation>Copy to the groups:</translation>
    </message>
    <message id="请选择添加的分组：">
        <source>请选择添加的分组：</source>
        <translation>Add to the groups:</translation>
    </message>
    <message id="市场">
        <source>市场</source>
        <translation>Market</translation>
    </message>
    <message id="自选管理">
        <source>自选管理</source>
        <translation>Manage watchlist</translation>
    </message>
    <message id="分组管理">
        <source>分组管理</source>
        <translation>Groups</translation>
    </message>
    <message id="智能展示管理">
        <source>智能展示管理</source>
        <translation>Smart display</translation>
    </message>
    <message id="列表显示偏好">
        <source>列表显示偏好</source>
        <translation>List preferences</translation>
    </message>
    <message id="自选分组">
        <source>自选分组</source>
        <translation>Watchlist groups</translation>
    </message>
    <message id="删除失效股票">
        <source>删除失效股票</source>
        <translation>Delete invalid stocks</translation>
    </message>
    <message id="删除股票">
        <source>删除股票</source>
        <translation>Delete stocks</translation>
    </message>
    <message id="中的股票">
        <source>中的股票</source>
        <translation>stocks</translation>
    </message>
    <message id="输入港股代码/名称/拼音">
        <source>输入港股代码/名称/拼音</source>
        <translation>Enter HK code/name/pinyin</translation>
    </message>
    <message id="输入美股代码/名称/拼音">
        <source>输入美股代码/名称/拼音</source>
        <translation>Enter US code/name/pinyin</translation>
    </message>
    <message id="输入沪深代码/名称/拼音">
        <source>输入沪深代码/名称/拼音</source>
        <translation>Enter A-share code/name/pinyin</translation>
    </message>
    <message id="删除分组">
        <source>删除分组</source>
        <translation>Delete group</translation>
    </message>
    <message id="确认要删除分组吗？">
        <source>确认要删除分组吗？</source>
        <translation>Delete this group?</translation>
    </message>
    <message id="在对应的交易时间下，设置在该时段下默认展示的自选分组；每次重新启动软件即在自选列表展示所选的自选分组（交易、面板的自选分组不适用）">
        <source>在对应的交易时间下，设置在该时段下默认展示的自选分组；每次重新启动软件即在自选列表展示所选的自选分组（交易、面板的自选分组不适用）</source>
        <translation>Choose the group the watchlist shows by default in each trading period; the chosen group is shown each time the program starts (the watchlists of the trade and panel pages are not affected)</translation>
    </message>
    <message id="港股时段   8:00 - 18:30 GMT+ 8">
        <source>港股时段   8:00 - 18:30 GMT+ 8</source>
        <translation>HK hours   8:00 - 18:30 GMT+ 8</translation>
    </message>
    <message id="美股时段   18:30 - 8:00 (+1) GMT+ 8">
        <source>美股时段   18:30 - 8:00 (+1) GMT+ 8</source>
        <translation>US hours   18:30 - 8:00 (+1) GMT+ 8</translation>
    </message>
    <message id="恢复默认设置">
        <source>恢复默认设置</source>
        <translation>Restore defaults</translation>
    </message>
    <message id="自选列表偏好">
        <source>自选列表偏好</source>
        <translation>Watchlist list preferences</translation>
    </message>
    <message id="趋势图">
        <source>趋势图</source>
        <translation>Trend chart</translation>
    </message>
    <message id="涨跌幅色块">
        <source>涨跌幅色块</source>
        <translation>Change colour blocks</translation>
    </message>
    <message id="盘前盘后价格">
        <source>盘前盘后价格</source>
        <translation>Pre/post-market prices</translation>
    </message>
    <message id="备注名称">
        <source>备注名称</source>
        <translation>Note name</translation>
    </message>
    <message id="替换标的名称显示在自选股列表">
        <source>替换标的名称显示在自选股列表</source>
        <translation>Shown in the watchlist in place of the name</translation>
    </message>
    <message id="添加备注名称">
        <source>添加备注名称</source>
        <translation>Add a note name</translation>
    </message>
    <message id="描述">
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message id="添加描述">
        <source>添加描述</source>
        <translation>Add a description</translation>
    </message>
    <message id="删除">
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message id="保存">
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message id="是否保存本次操作">
        <source>是否保存本次操作</source>
        <translation>Save this change?</translation>
    </message>
    <message id="不保存">
        <source>不保存</source>
        <translation>Don't save</translation>
    </message>
    <message id="是否删除备注">
        <source>是否删除备注</source>
        <translation>Delete the note?</translation>
    </message>
    <message id="不删除">
        <source>不删除</source>
        <translation>Keep</translation>
    </message>
    <message id="添加分组">
        <source>添加分组</source>
        <translation>Add group</translation>
    </message>
    <message id="自选">
        <source>自选</source>
        <translation>Watchlist</translation>
    </message>
    <message id="名称代码">
        <source>名称代码</source>
        <translation>Name / code</translation>
    </message>
    <message id="暂无其他自定义分组，可点击“新建分组”创建">
        <source>暂无其他自定义分组，可点击“新建分组”创建</source>
        <translation>No other custom group yet. Click “New group” to create one</translation>
    </message>
    <message id="暂无可删除的分组">
        <source>暂无可删除的分组</source>
        <translation>No group to delete</translation>
    </message>
</context>
</TS>
